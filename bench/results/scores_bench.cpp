// Opening the scores tab over a history of 2,000 results and scrolling it from top to bottom,
// offscreen.
//
// Reports the time from the moment the history's answers have been read to the first frame that
// shows the list's first row, and the worst and median frame times while the list scrolls down
// in steps of 48 pixels, one frame per step, with the main thread's share of each frame.

#include "results_fixture.h"

#include "screens/results/scores_tab.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {
constexpr int kResults = 2000;

// Asks the window for a frame and returns once it has been shown.
void waitForFrame(QQuickWindow &window) {
    QEventLoop loop;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    window.update();
    loop.exec();
}

bool firstRowShown(QQuickItem &list) {
    QQuickItem *row = nullptr;
    QMetaObject::invokeMethod(&list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, 0));
    return row && row->isVisible() && row->height() > 0;
}

double mainThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// A history over several courses and both kinds of test, one result a day going back.
QByteArray history() {
    static const char *const courses[] = {"Veiligheid", "Heftruck", "Arbo",
                                          "Veiligheid op de werkplek voor leidinggevenden"};
    QList<QByteArray> rows;
    const QDateTime newest(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
    for (int i = 0; i < kResults; ++i) {
        const bool exam = i % 3 == 0;
        const double percentage = 35 + (i * 37) % 60;
        rows.append(summaryJson(i + 1, newest.addDays(-i).toString(Qt::ISODate),
                                exam ? QStringLiteral("exam") : QStringLiteral("exercise"),
                                percentage, percentage >= 55, QString::fromUtf8(courses[i % 4])));
    }
    return jsonArray(rows);
}
} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    // A platform without a display to pace frames waits 5 ms after each frame it is asked for
    // before it starts drawing it; on a screen the display sets the pace instead. Without that
    // pause a frame's time is the work of the frame.
    if (qEnvironmentVariableIsEmpty("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QGuiApplication app(argc, argv);

    ResultsFixture fixture;
    fixture.signIn({1});
    fixture.service.on("GET", "/api/results?siteId=1", 200, history());

    QQuickWindow window;
    window.resize(900, 1000);
    window.show();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.setIncubationController(window.incubationController());
    QQmlComponent component(
        &engine, QUrl(QStringLiteral("qrc:/qt/qml/Veltora/screens/results/ScoresTab.qml")));

    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QObject> object(component.create());
    auto *page = qobject_cast<QQuickItem *>(object.get());
    if (!page) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    page->setParentItem(window.contentItem());
    page->setSize(window.size());
    auto *state = page->findChild<ScoresTabState *>();
    auto *list = page->findChild<QQuickItem *>(QStringLiteral("scoresList"));

    // The answers are read when the load ends. The first frame that counts is the first one
    // after that to show the first row; it may be drawn before the loading has handed control
    // back here, so frames are watched as they are shown.
    qint64 answersReadNs = -1;
    qint64 firstRowFrameNs = -1;
    int framesUntilShown = 0;
    QObject::connect(state, &ScoresTabState::changed, &app, [&] {
        if (!state->loading() && state->rows()->rowCount() > 0 && answersReadNs < 0)
            answersReadNs = clock.nsecsElapsed();
    });
    QEventLoop showing;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &showing, [&] {
        if (answersReadNs < 0 || firstRowFrameNs >= 0)
            return;
        ++framesUntilShown;
        if (firstRowShown(*list)) {
            firstRowFrameNs = clock.nsecsElapsed();
            showing.quit();
        } else {
            window.update();
        }
    });
    showing.exec();
    const double firstFrameMs = double(firstRowFrameNs - answersReadNs) / 1e6;

    std::vector<double> frames;
    std::vector<double> mainThreadFrames;
    qreal y = list->property("contentY").toReal();
    while (!list->property("atYEnd").toBool() && frames.size() < 40000) {
        y += 48;
        const double cpuBefore = mainThreadCpuMs();
        QElapsedTimer timer;
        timer.start();
        list->setProperty("contentY", y);
        waitForFrame(window);
        frames.push_back(double(timer.nsecsElapsed()) / 1e6);
        mainThreadFrames.push_back(mainThreadCpuMs() - cpuBefore);
    }
    std::sort(frames.begin(), frames.end());
    std::sort(mainThreadFrames.begin(), mainThreadFrames.end());
    const auto at = [](const std::vector<double> &sorted, std::size_t permille) {
        return sorted.empty()
                   ? 0.0
                   : sorted[std::min(sorted.size() - 1, sorted.size() * permille / 1000)];
    };
    const auto over16 = [](const std::vector<double> &values) {
        return std::count_if(values.begin(), values.end(), [](double ms) { return ms > 16; });
    };
    std::printf("scores tab with %d results, %zu scroll frames\n", kResults, frames.size());
    std::printf("first frame after the answers: %.1f ms, frame %d (target < 100)\n", firstFrameMs,
                framesUntilShown);
    std::printf("scrolling: worst frame %.1f ms, 99th percentile %.1f ms, median %.1f ms, %td "
                "frames over 16 ms (target: none > 16)\n",
                at(frames, 1000), at(frames, 990), at(frames, 500), over16(frames));
    std::printf("main thread per frame: worst %.1f ms, 99th percentile %.1f ms, median %.1f ms, "
                "%td frames over 16 ms\n",
                at(mainThreadFrames, 1000), at(mainThreadFrames, 990), at(mainThreadFrames, 500),
                over16(mainThreadFrames));
    return 0;
}
