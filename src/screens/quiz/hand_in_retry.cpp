/*
 * Supplies the growing waits between repeated hand-ins and decides which failures deserve another
 * try.
 */
#include "screens/quiz/hand_in_retry.h"

#include "api/api_exception.h"

#include <array>

namespace HandInRetry {

std::chrono::seconds delayBefore(int repetition) {
    static constexpr std::array<int, 4> first{2, 5, 10, 20};
    if (repetition >= 0 && repetition < int(first.size()))
        return std::chrono::seconds(first[std::size_t(repetition)]);
    return std::chrono::seconds(30);
}

bool worthRepeating(const std::exception_ptr &failure) {
    try {
        // Rethrowing gives access to the exception's type, so the pointer must not be null;
        // anything but an ApiException is not repeated.
        std::rethrow_exception(failure);
    } catch (const ApiException &e) {
        return e.code() == QLatin1String("network") || e.status() >= 500;
    } catch (...) {
    }
    return false;
}

} // namespace HandInRetry
