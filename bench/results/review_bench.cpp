// Opening the review of 500 questions and scrolling it from top to bottom, offscreen.
//
// Reports the time from the moment the review's answer has been read to the first frame that
// shows the list, and the worst and median frame times while the list scrolls down in steps
// of 48 pixels, one frame per step, with the main thread's share of each frame.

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

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {
// Asks the window for a frame and returns once it has been shown.
void waitForFrame(QQuickWindow &window) {
    QEventLoop loop;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    window.update();
    loop.exec();
}

bool firstCardShown(QQuickItem &list) {
    QQuickItem *card = nullptr;
    QMetaObject::invokeMethod(&list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, card),
                              Q_ARG(int, 0));
    return card && card->isVisible() && card->height() > 0;
}

double mainThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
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
    fixture.service.on("GET", "/api/results/5/review", 200, reviewJson(500));

    QQuickWindow window;
    window.resize(900, 1000);
    window.show();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // As in the app, whose window hands the engine its incubation controller: cards the list
    // builds ahead of the view are then made between frames.
    engine.setIncubationController(window.incubationController());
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
        if (firstCardShown(*list)) {
            firstCardFrameNs = clock.nsecsElapsed();
            showing.quit();
        } else {
            window.update();
        }
    });
    showing.exec();
    const double firstFrameMs = double(firstCardFrameNs - answerReadNs) / 1e6;

    // Each frame counts from the scroll step, which builds or refills the cards coming into
    // view, to the frame shown. The main thread's processor time is reported beside it: the
    // software rasterizer can hand large translucent fills to helper threads and wait for
    // them, and the machine can keep the main thread waiting.
    std::vector<double> frames;
    std::vector<double> mainThreadFrames;
    qreal y = list->property("contentY").toReal();
    while (!list->property("atYEnd").toBool() && frames.size() < 20000) {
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
    std::printf("review of 500 questions, %zu scroll frames\n", frames.size());
    std::printf("first frame after the answer: %.1f ms, frame %d (target < 150)\n", firstFrameMs,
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
