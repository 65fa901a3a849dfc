#include "base/detached.h"

#include "base/log.h"

#include <exception>
#include <typeinfo>

namespace {
QCoro::Task<void> guarded(QCoro::Task<void> task, const char *what) {
    try {
        co_await std::move(task);
    } catch (const std::exception &error) {
        // The kind of failure only: its text may carry what the service or a reader said, and
        // the log never holds content.
        qCWarning(lcApp) << "detached task failed:" << what << "-" << typeid(error).name();
    } catch (...) {
        qCWarning(lcApp) << "detached task failed:" << what;
    }
}
} // namespace

void runDetached(QCoro::Task<void> task, const char *what) {
    // The guarded task is discarded too, but it cannot throw, so nothing is lost.
    guarded(std::move(task), what);
}
