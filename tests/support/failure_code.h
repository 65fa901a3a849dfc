#pragma once

// The code of the ApiException that a task fails with: empty when it succeeds, "other" for any
// other failure. Lets a test await a task that may throw (QCoro::waitFor never returns from one)
// and compare how it ended.
//
//     QCOMPARE(QCoro::waitFor(failureOf(session.api().me())), QStringLiteral("invalid_token"));

#include "api/api_exception.h"

#include <QString>

#include <qcorotask.h>

template <typename T> QCoro::Task<QString> failureOf(QCoro::Task<T> task) {
    try {
        co_await std::move(task);
    } catch (const ApiException &e) {
        co_return e.code();
    } catch (...) {
        co_return QStringLiteral("other");
    }
    co_return QString();
}
