#pragma once

// The clock the quiz countdown reads. The countdown derives the time left from a deadline and
// this clock rather than from counting ticks, so tests replace it to move time at will. It is
// the wall clock: it keeps running while the machine sleeps, and a deadline on it can be kept
// on disk and still mean the same moment after a restart.

#include <chrono>
#include <functional>

using QuizClock = std::function<std::chrono::system_clock::time_point()>;

inline QuizClock systemQuizClock() {
    return [] { return std::chrono::system_clock::now(); };
}

// How long until the whole seconds left, truncated, drop by one, with `left` the exact time left:
// the countdown wakes just past that moment, so each whole second shows once and time-up comes
// as soon as less than one second is left. Exactly on a whole second that moment is now;
// nothing left means at once.
inline std::chrono::milliseconds untilNextWholeSecond(std::chrono::nanoseconds left) {
    using namespace std::chrono;
    if (left <= nanoseconds::zero())
        return milliseconds::zero();
    const nanoseconds part = left % seconds(1);
    if (part == nanoseconds::zero())
        return milliseconds(1);
    return std::max(ceil<milliseconds>(part), milliseconds(1));
}
