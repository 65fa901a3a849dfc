// Opening the scores tab over a history of 2,000 results and scrolling it from top to bottom,
// offscreen.
//
// Reports the time from the moment the history's answers have been read to the first frame that
// shows the list's first row, and the worst and median frame times while the list scrolls down
// in steps of 48 pixels, one frame per step, with the main thread's share of each frame.

#include "frame_timing.h"
#include "results_fixture.h"

#include "screens/results/scores_tab.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstdio>

namespace {
constexpr int kResults = 2000;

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
    FrameTiming::useOffscreenFrames();
    QGuiApplication app(argc, argv);

    ResultsFixture fixture;
    fixture.signIn({1});
    fixture.service.on("GET", "/api/results?siteId=1", 200, history());

    QQuickWindow window;
    QQmlEngine engine;
    FrameTiming::showAsTheApp(window, engine);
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
        if (FrameTiming::firstItemShown(*list)) {
            firstRowFrameNs = clock.nsecsElapsed();
            showing.quit();
        } else {
            window.update();
        }
    });
    showing.exec();
    const double firstFrameMs = double(firstRowFrameNs - answersReadNs) / 1e6;

    const FrameTiming::ScrollFrames scroll = FrameTiming::scrollToEnd(window, *list, 40000);
    std::printf("scores tab with %d results, %zu scroll frames\n", kResults, scroll.frames.size());
    std::printf("first frame after the answers: %.1f ms, frame %d (target < 100)\n", firstFrameMs,
                framesUntilShown);
    FrameTiming::printScrollFrames(scroll);
    return 0;
}
