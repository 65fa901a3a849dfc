#pragma once

// When a hand-in that failed after the time was up is tried again by itself. The student can no
// longer act then, and the service takes a late hand-in only shortly after the limit, so a
// passing network fault or server error must not end the attempt.

#include <chrono>
#include <exception>

namespace HandInRetry {

// The wait before repetition number `repetition` (0 for the first): 2, 5, 10 and 20 seconds,
// then every 30 seconds.
std::chrono::seconds delayBefore(int repetition);

// A failure that may pass: no answer from the service, or a server error (status 500 and up).
bool worthRepeating(const std::exception_ptr &failure);

} // namespace HandInRetry
