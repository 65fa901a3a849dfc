/*
 * Keeps one process-wide sink, created on first use and so independent of static initialisation
 * order.
 */
#include "base/notices.h"

namespace {
NoticeSink &sink() {
    static NoticeSink current;
    return current;
}
} // namespace

void setNoticeSink(NoticeSink sink) {
    ::sink() = std::move(sink);
}

void postNotice(const QString &text) {
    if (sink())
        sink()(text);
}
