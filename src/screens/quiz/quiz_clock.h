#pragma once

// The clock the quiz countdown reads. The countdown derives the time left from a deadline and
// this clock rather than from counting ticks, so tests replace it to move time at will.

#include <chrono>
#include <functional>

using QuizClock = std::function<std::chrono::steady_clock::time_point()>;

inline QuizClock systemQuizClock() {
    return [] { return std::chrono::steady_clock::now(); };
}
