// Start-up benchmark: from process start to the first frame of the splash and to the first
// frame of the login page, and the resident memory at the login page, over several runs.
//
// The driver starts itself once per run as a child that builds the application exactly as the
// program does (with an empty secure store, so that the login page follows the splash) on the
// offscreen platform, and reports the monotonic clock at both frames.

#include "app/app_shell.h"
#include "build_settings.h"
#include "state/secure_store.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <qcorosignal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

qint64 nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

qint64 residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Holds the store's answers until the first frame is on screen, as a platform store that takes
// longer than one frame does; otherwise the login page could replace the splash before it is
// ever drawn, and there would be no splash frame to time.
class Gate : public QObject {
    Q_OBJECT
public:
    bool open = false;
    void release() {
        if (open)
            return;
        open = true;
        emit opened();
    }
    QCoro::Task<void> wait() {
        if (!open)
            co_await qCoro(this, &Gate::opened);
    }
signals:
    void opened();
};

// An empty store: nothing remembered, so start-up ends on the login page.
class EmptyStore : public SecureStore {
public:
    explicit EmptyStore(Gate *gate)
        : m_gate(gate) {}
    QCoro::Task<StoreLookup> lookup(QString) override {
        co_await m_gate->wait();
        co_return StoreLookup{StoreLookup::Outcome::Absent, {}};
    }
    QCoro::Task<bool> write(QString, QString) override {
        co_await m_gate->wait();
        co_return true;
    }
    QCoro::Task<bool> remove(QString) override {
        co_await m_gate->wait();
        co_return true;
    }

private:
    Gate *m_gate;
};

int runChild(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    Gate gate;
    AppShell shell(std::make_unique<EmptyStore>(&gate),
                   QString::fromLatin1(BuildSettings::serviceOrigin));
    if (!shell.start())
        return 1;
    QQuickWindow *window = shell.window();
    auto *rootPage = window->findChild<QQuickItem *>(QStringLiteral("rootPage"));
    if (!rootPage)
        return 1;

    qint64 splashAt = 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&] {
        const QString page = rootPage->property("source").toUrl().fileName();
        const bool loaded = rootPage->property("status").toInt() == 1; // Loader.Ready
        if (!splashAt && page.endsWith(QLatin1String("Splash.qml")) && loaded) {
            splashAt = nowNs();
            // Answered on the next turn of the event loop, not inside the frame.
            QTimer::singleShot(0, &gate, &Gate::release);
        }
        if (splashAt && loaded &&
            (page == QLatin1String("LoginScreen.qml") ||
             page == QLatin1String("RootLoginPlaceholder.qml"))) {
            std::printf("%lld %lld %lld\n", static_cast<long long>(splashAt),
                        static_cast<long long>(nowNs()), static_cast<long long>(residentKb()));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
    });
    QTimer::singleShot(std::chrono::seconds(20), &app, [] { QCoreApplication::exit(2); });
    return QGuiApplication::exec();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int runDriver(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));

    std::vector<double> splash, login, rss;
    std::printf("run  splash ms  login ms  resident MB\n");
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const qint64 started = nowNs();
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
        if (!child.waitForFinished(30000) || child.exitCode() != 0) {
            std::fprintf(stderr, "run %d failed\n", run + 1);
            return 1;
        }
        const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
        if (fields.size() != 3)
            return 1;
        splash.push_back((fields[0].toLongLong() - started) / 1e6);
        login.push_back((fields[1].toLongLong() - started) / 1e6);
        rss.push_back(fields[2].toLongLong() / 1024.0);
        std::printf("%3d  %9.1f  %8.1f  %11.1f\n", run + 1, splash.back(), login.back(),
                    rss.back());
    }
    std::printf("median %6.1f  %8.1f  %11.1f   (targets: 250 ms, 400 ms, 90 MB)\n", median(splash),
                median(login), median(rss));
    return 0;
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);
    return runDriver(argc, argv);
}

#include "startup_bench.moc"
