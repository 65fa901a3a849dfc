// Start-up benchmark: the program against a bare Qt Quick Controls window (bare_window.cpp),
// started alternately, several times each, first without a session bus, then on a private session
// bus with an unlocked gnome-keyring (tests/state/with_keyring.sh). Per start it takes the time
// from process start to the window's first expose, to its first frame and (the program) to the
// first frame of the login page, and the resident memory 3 s after the start; it prints the
// medians and the program's ratios to the bare window.
//
// The program child builds the application as the program's main does, with the platform's
// secure store; every start gets a fresh home, so the store is empty and the start ends on the
// login page. Both children run on the same display with the software renderer: a private Xvfb
// when it is installed and no DISPLAY is given, the offscreen platform otherwise.

#include "app/app_shell.h"
#include "base/session_bus.h"
#include "brand/brand.h"
#include "build_settings.h"
#include "desktop/desktop_appearance.h"
#include "desktop/desktop_identity.h"
#include "desktop/single_instance.h"
#include "startup_probe.h"
#include "state/secure_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QProcess>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using startup_probe::nowNs;

// The program as its main builds it, reporting through the probe.
int runProgram(int argc, char *argv[]) {
    SessionBus::preventAutolaunch();
    QGuiApplication app(argc, argv);
    const Brand &brand = Brand::current();
    DesktopIdentity::apply(brand);
    SingleInstance instance(SingleInstance::basePathFor(DesktopIdentity::applicationId(brand)));
    if (!instance.claim())
        return 1;
    auto store = std::make_unique<KeychainStore>(QStringLiteral("Veltora %1").arg(brand.name));
    store->loadBackendAhead();
    AppShell shell(std::move(store), QString::fromLatin1(BuildSettings::serviceOrigin));
    shell.beginCompiling();
    DesktopAppearance appearance(DesktopAppearance::sessionBusIfRunning());
    appearance.followTextScaling(QGuiApplication::primaryScreen());
    if (!shell.start([](QQuickWindow &window) { startup_probe::watchWindow(window); }))
        return 1;
    QQuickWindow *window = shell.window();
    auto *rootPage = window->findChild<QQuickItem *>(QStringLiteral("rootPage"));
    if (!rootPage)
        return 1;
    auto *login = new QObject(window);
    QObject::connect(window, &QQuickWindow::frameSwapped, login, [rootPage, login] {
        const QString page = rootPage->property("source").toUrl().fileName();
        const bool loaded = rootPage->property("status").toInt() == 1; // Loader.Ready
        if (loaded && (page == QLatin1String("LoginScreen.qml") ||
                       page == QLatin1String("RootLoginPlaceholder.qml"))) {
            startup_probe::report("login", nowNs());
            login->deleteLater();
        }
    });
    startup_probe::reportMemoryThenQuit();
    return QGuiApplication::exec();
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The figures of one kind of child over the runs of a phase.
struct Figures {
    std::vector<double> mapped, frame, login, rss; // ms, ms, ms, MB
};

// Starts one child with a fresh home and collects its report; false when it failed.
bool startChild(const QString &program, const QStringList &arguments, bool withBus,
                Figures &figures) {
    QTemporaryDir home;
    if (!home.isValid())
        return false;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    if (!withBus) {
        // No bus to be had: neither an address nor a socket at the default place.
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        QDir(home.path())
            .mkdir(QStringLiteral("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
    }
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 started = nowNs();
    environment.insert(QStringLiteral("STARTUP_BENCH_STARTED"), QString::number(started));
    child.setProcessEnvironment(environment);
    child.start(program, arguments);
    if (!child.waitForFinished(30000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        return false;
    QHash<QByteArray, qint64> report;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(' ');
        // A watcher may report twice: a second frame can be swapped before the watcher that
        // reported the first is deleted. The first report is the one that counts.
        if (fields.size() == 2 && !report.contains(fields[0]))
            report.insert(fields[0], fields[1].toLongLong());
    }
    if (!report.contains("mapped") || !report.contains("frame") || !report.contains("rss"))
        return false;
    figures.mapped.push_back((report["mapped"] - started) / 1e6);
    figures.frame.push_back((report["frame"] - started) / 1e6);
    if (report.contains("login"))
        figures.login.push_back((report["login"] - started) / 1e6);
    figures.rss.push_back(report["rss"] / 1024.0);
    return true;
}

// One phase: the program and the bare window alternately, `runs` times each, in the bus
// situation of this process.
int runPhase(int runs, bool withBus) {
    const QString self = QCoreApplication::applicationFilePath();
    const QString bare = QStringLiteral(STARTUP_BENCH_BARE);
    Figures program, reference;
    for (int run = 0; run < runs; ++run) {
        // Which goes first alternates, so that neither always follows the other.
        for (int turn = 0; turn < 2; ++turn) {
            const bool programTurn = (run + turn) % 2 == 0;
            const bool ok = programTurn
                                ? startChild(self, {QStringLiteral("--program")}, withBus, program)
                                : startChild(bare, {}, withBus, reference);
            if (!ok) {
                std::fprintf(stderr, "%s start %d failed\n", programTurn ? "program" : "bare",
                             run + 1);
                return 1;
            }
        }
    }
    if (program.login.size() != program.frame.size())
        return 1;
    const char *phase = withBus ? "session bus with keyring" : "no session bus";
    auto row = [](const char *what, double programMedian, double bareMedian) {
        std::printf("  %-22s %9.1f %9.1f %7.2f\n", what, programMedian, bareMedian,
                    bareMedian > 0 ? programMedian / bareMedian : 0.0);
    };
    std::printf("%s, %d starts each (medians)\n", phase, runs);
    std::printf("  %-22s %9s %9s %7s\n", "", "program", "bare", "ratio");
    row("window mapped (ms)", median(program.mapped), median(reference.mapped));
    row("first frame (ms)", median(program.frame), median(reference.frame));
    row("login page (ms)", median(program.login), median(reference.frame));
    row("resident at 3 s (MB)", median(program.rss), median(reference.rss));
    std::fflush(stdout);
    return 0;
}

// Starts a private Xvfb and returns its display, or an empty string when there is none.
QString startDisplay(QProcess &server) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return {};
    server.setProcessChannelMode(QProcess::SeparateChannels);
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start(xvfb,
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp")});
    QByteArray number;
    while (!number.contains('\n') && server.waitForReadyRead(10000))
        number += server.readAllStandardOutput();
    return number.trimmed().isEmpty() ? QString()
                                      : QStringLiteral(":") + QString::fromLatin1(number.trimmed());
}

int runDriver(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    QProcess server;
    QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        display = startDisplay(server);
    if (display.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        qputenv("DISPLAY", display.toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    qputenv("QT_QUICK_BACKEND", "software");
    std::printf("display: %s\n", display.isEmpty() ? "offscreen" : qPrintable(display));
    std::fflush(stdout);

    if (const int failed = runPhase(runs, false))
        return failed;
    // The second phase runs in a child of its own on the private bus with the keyring.
    QProcess phase;
    phase.setProcessChannelMode(QProcess::ForwardedChannels);
    phase.start(QStringLiteral(STARTUP_BENCH_WITH_KEYRING),
                {QCoreApplication::applicationFilePath(), QStringLiteral("--phase-bus"),
                 QString::number(runs)});
    if (!phase.waitForFinished(runs * 2 * 30000 + 30000))
        return 1;
    const int result = phase.exitCode();
    if (server.state() != QProcess::NotRunning) {
        server.terminate();
        server.waitForFinished();
    }
    return result;
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc > 1 && qstrcmp(argv[1], "--program") == 0)
        return runProgram(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], "--phase-bus") == 0) {
        QCoreApplication app(argc, argv);
        return runPhase(std::max(1, atoi(argv[2])), true);
    }
    return runDriver(argc, argv);
}
