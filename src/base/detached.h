#pragma once

// Starting a task that nobody awaits. QCoro 0.8 drops the exception of a discarded task without a
// word, so every such task goes through runDetached, which catches and logs whatever it throws.

#include <qcorotask.h>

// Runs the task to its end without awaiting it; a failure is logged under veltora.app with
// `what` (a short description, never a secret) and the exception's type, and otherwise
// swallowed.
void runDetached(QCoro::Task<void> task, const char *what);
