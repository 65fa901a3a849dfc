#pragma once

// How a task that may throw ended, as text a test can compare: empty for a success, the code of
// the ApiException it failed with, or "other" for any other failure. Await the task with
// errorOf (run_task.h), or with failureOf inside a coroutine that starts several at once.
//
//     QCOMPARE(failureCode(errorOf(session.api().me())), QStringLiteral("invalid_token"));

#include "api/api_exception.h"
#include "run_task.h"

#include <QString>

#include <qcorotask.h>

#include <exception>

inline QString failureCode(const std::exception_ptr &error) {
    if (!error)
        return QString();
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        return e.code();
    } catch (...) {
        return QStringLiteral("other");
    }
}

// The message of the ApiException the task failed with; empty for anything else.
inline QString failureMessage(const std::exception_ptr &error) {
    if (!error)
        return QString();
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        return e.message();
    } catch (...) {
        return QString();
    }
}

template <typename T> QCoro::Task<QString> failureOf(QCoro::Task<T> task) {
    std::exception_ptr error;
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    co_return failureCode(error);
}
