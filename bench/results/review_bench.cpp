// Opening the review of 500 questions and scrolling it from top to bottom, offscreen.
//
// Reports the time from the moment the review's answer has been read to the first frame that
// shows the list, and the worst and median frame times while the list scrolls down in steps
// of 48 pixels, one frame per step, with the main thread's share of each frame.

#include "frame_timing.h"
#include "results_fixture.h"
#include "review_fixture.h"

#include "screens/results/review_screen.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstdio>

int main(int argc, char *argv[]) {
    FrameTiming::useOffscreenFrames();
    QGuiApplication app(argc, argv);

    ResultsFixture fixture;
    fixture.signIn({1});
    fixture.service.on("GET", "/api/results/5/review", 200, reviewJson(500));

    QQuickWindow window;
    QQmlEngine engine;
    FrameTiming::showAsTheApp(window, engine);
    QQmlComponent component(
        &engine, QUrl(QStringLiteral("qrc:/qt/qml/Veltora/screens/results/ReviewScreen.qml")));
    const QVariantMap properties{
        {QStringLiteral("detail"), QVariant::fromValue(resultDetail(5, 166, 500))}};

    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
    auto *page = qobject_cast<QQuickItem *>(object.get());
    if (!page) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    page->setParentItem(window.contentItem());
    page->setSize(window.size());
    auto *state = page->findChild<ReviewScreenState *>();
    auto *list = page->findChild<QQuickItem *>(QStringLiteral("reviewList"));

    // The answer is read when the state turns ready. The first frame that counts is the first
    // one after that to show the first card, not an empty list; it may be drawn before the
    // loading has even handed control back here, so frames are watched as they are shown.
    qint64 answerReadNs = -1;
    qint64 firstCardFrameNs = -1;
    int framesUntilShown = 0;
    QObject::connect(state, &ReviewScreenState::changed, &app, [&] {
        if (state->ready() && answerReadNs < 0)
            answerReadNs = clock.nsecsElapsed();
    });
    QEventLoop showing;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &showing, [&] {
        if (answerReadNs < 0 || firstCardFrameNs >= 0)
            return;
        ++framesUntilShown;
        if (FrameTiming::firstItemShown(*list)) {
            firstCardFrameNs = clock.nsecsElapsed();
            showing.quit();
        } else {
            window.update();
        }
    });
    showing.exec();
    const double firstFrameMs = double(firstCardFrameNs - answerReadNs) / 1e6;

    const FrameTiming::ScrollFrames scroll = FrameTiming::scrollToEnd(window, *list, 20000);
    std::printf("review of 500 questions, %zu scroll frames\n", scroll.frames.size());
    std::printf("first frame after the answer: %.1f ms, frame %d (target < 150)\n", firstFrameMs,
                framesUntilShown);
    FrameTiming::printScrollFrames(scroll);
    return 0;
}
