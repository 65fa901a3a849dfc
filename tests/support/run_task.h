#pragma once

// Runs a coroutine to completion from a plain test function: a local event loop spins until
// the task finishes. runTask hands back its value or rethrows its failure; errorOf hands back
// the failure (null when the task succeeded). Unlike QCoro::waitFor of QCoro 0.8 it does not
// hang when the task throws.

#include <QEventLoop>

#include <qcorotask.h>

#include <exception>
#include <optional>
#include <type_traits>
#include <variant>

namespace RunTaskDetail {

template <typename T> using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <typename T> struct Outcome {
    std::optional<Value<T>> value;
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
};

template <typename T> QCoro::Task<void> drive(QCoro::Task<T> task, Outcome<T> *outcome) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            outcome->value.emplace();
        } else {
            outcome->value.emplace(co_await task);
        }
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
    outcome->loop.quit();
}

template <typename T> void finish(QCoro::Task<T> task, Outcome<T> &outcome) {
    drive(std::move(task), &outcome);
    if (!outcome.done)
        outcome.loop.exec();
}

} // namespace RunTaskDetail

template <typename T> T runTask(QCoro::Task<T> task) {
    RunTaskDetail::Outcome<T> outcome;
    RunTaskDetail::finish(std::move(task), outcome);
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*outcome.value);
}

template <typename T> std::exception_ptr errorOf(QCoro::Task<T> task) {
    RunTaskDetail::Outcome<T> outcome;
    RunTaskDetail::finish(std::move(task), outcome);
    return outcome.error;
}
