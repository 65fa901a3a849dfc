#include "base/detached.h"

#include "base/log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

namespace {
// "std::runtime_error" rather than the mangled "St13runtime_error".
QByteArray readableName(const std::type_info &type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? QByteArray(name.get()) : QByteArray(type.name());
}

QCoro::Task<void> guarded(QCoro::Task<void> task, const char *what) {
    try {
        co_await std::move(task);
    } catch (const std::exception &error) {
        // The kind of failure only: its text may carry what the service or a reader said, and
        // the log never holds content.
        qCWarning(lcApp) << "detached task failed:" << what << "-"
                         << readableName(typeid(error)).constData();
    } catch (...) {
        qCWarning(lcApp) << "detached task failed:" << what;
    }
}
} // namespace

void runDetached(QCoro::Task<void> task, const char *what) {
    // The guarded task is discarded too, but it cannot throw, so nothing is lost.
    guarded(std::move(task), what);
}
