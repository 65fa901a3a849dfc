#pragma once

#include <QString>

#include <exception>

// The text a screen shows for a failure: an ApiException's own message, and
// "Er ging iets mis." for anything else (parse errors, decoding errors, the unexpected, and an
// unknown service code that came without a message).
QString errorText(const std::exception_ptr &error);
