#pragma once

#include <QString>

#include <exception>

// The text a screen shows for a failure: an ApiException's own message, and
// "Er ging iets mis." for anything else (parse errors, decoding errors, the unexpected).
QString errorText(const std::exception_ptr &error);
