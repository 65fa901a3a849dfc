#pragma once

// The service's error answers: a code the client acts on and a Dutch text it may show.

#include "http_types.h"

#include <QString>

namespace Wire {

// The Dutch text of an error code; empty for a code without one.
const char *messageFor(const QString &code);

// An error answer with `code` and its text.
HttpResponse fail(int status, const char *code);

} // namespace Wire
