// Opening the review of 500 questions and scrolling it from top to bottom, offscreen.
//
// Reports the time from the moment the review's answer has been read to the first frame that
// shows the list, and the worst and median frame times while the list scrolls down in steps
// of 48 pixels, one frame per step.

#include "results_fixture.h"
#include "review_fixture.h"

#include "screens/review_screen.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {
// Waits for the window's next frame and yields how long it took from now.
double nextFrameMs(QQuickWindow &window) {
    QElapsedTimer timer;
    timer.start();
    QEventLoop loop;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    window.update();
    loop.exec();
    return double(timer.nsecsElapsed()) / 1e6;
}
} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);

    ResultsFixture fixture;
    fixture.signIn({1});
    fixture.service.on("GET", "/api/results/5/review", 200, reviewJson(500));

    QQuickWindow window;
    window.resize(900, 1000);
    window.show();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine,
                            QUrl(QStringLiteral("qrc:/qt/qml/Veltora/screens/ReviewScreen.qml")));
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

    // The answer is read when the state turns ready; the first frame after that shows the list.
    qint64 answerReadNs = -1;
    QObject::connect(state, &ReviewScreenState::changed, &app, [&] {
        if (state->ready() && answerReadNs < 0)
            answerReadNs = clock.nsecsElapsed();
    });
    QEventLoop loading;
    QObject::connect(state, &ReviewScreenState::changed, &loading, [&] {
        if (state->ready())
            loading.quit();
    });
    loading.exec();
    QEventLoop firstFrame;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &firstFrame, &QEventLoop::quit);
    firstFrame.exec();
    const double firstFrameMs = double(clock.nsecsElapsed() - answerReadNs) / 1e6;

    std::vector<double> frames;
    qreal y = list->property("contentY").toReal();
    while (!list->property("atYEnd").toBool() && frames.size() < 20000) {
        y += 48;
        list->setProperty("contentY", y);
        frames.push_back(nextFrameMs(window));
    }
    std::sort(frames.begin(), frames.end());
    const double worst = frames.empty() ? 0 : frames.back();
    const double median = frames.empty() ? 0 : frames[frames.size() / 2];
    const double p99 = frames.empty() ? 0 : frames[frames.size() * 99 / 100];
    const auto over =
        std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 16; });
    std::printf("review of 500 questions, %zu scroll frames\n", frames.size());
    std::printf("first frame after the answer: %.1f ms (target < 150)\n", firstFrameMs);
    std::printf("scrolling: worst frame %.1f ms, 99th percentile %.1f ms, median %.1f ms, %td "
                "frames over 16 ms (target: none > 16)\n",
                worst, p99, median, over);
    return 0;
}
