#pragma once

// What a start-up benchmark child reports to its driver, on standard output, one line each:
// "mapped <ns>" when the window is first exposed, "frame <ns>" after its first frame, "login <ns>"
// after the first frame of the login page (the program only), and "rss <kB>" 3 s after the
// driver started the process, after which the child quits. Times are the monotonic clock, which
// the driver reads too; the driver hands its start time over in STARTUP_BENCH_STARTED.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QQuickWindow>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace startup_probe {

inline qint64 nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline void report(const char *what, qint64 value) {
    std::printf("%s %lld\n", what, static_cast<long long>(value));
    std::fflush(stdout);
}

inline qint64 residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Reports the first expose of a window.
class MapWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (!m_reported && event->type() == QEvent::Expose &&
            static_cast<QWindow *>(watched)->isExposed()) {
            m_reported = true;
            report("mapped", nowNs());
        }
        return false;
    }

private:
    bool m_reported = false;
};

// Watches `window` for its first expose and its first frame.
inline void watchWindow(QQuickWindow &window) {
    window.installEventFilter(new MapWatch(&window));
    auto *first = new QObject(&window);
    QObject::connect(&window, &QQuickWindow::frameSwapped, first, [first] {
        report("frame", nowNs());
        first->deleteLater();
    });
}

// Reports the resident memory 3 s after the driver started the process (or after now, without
// a start time), then quits.
inline void reportMemoryThenQuit() {
    const QByteArray given = qgetenv("STARTUP_BENCH_STARTED");
    const qint64 started = given.isEmpty() ? nowNs() : given.toLongLong();
    const qint64 left = std::max<qint64>(0, started + 3'000'000'000LL - nowNs());
    QTimer::singleShot(std::chrono::milliseconds(left / 1'000'000), qApp, [] {
        report("rss", residentKb());
        QCoreApplication::exit(0);
    });
}

} // namespace startup_probe
