#pragma once

// What the list benchmarks share: frames on the offscreen platform timed as the work of the
// frame, and a list scrolled from top to bottom one frame per step, each frame timed from the
// scroll step (which builds or refills the items coming into view) to the frame shown, with the
// main thread's processor time beside it: the software rasterizer can hand large translucent
// fills to helper threads and wait for them, and the machine can keep the main thread waiting.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <ctime>
#include <vector>

namespace FrameTiming {

// The window shown at 900 × 1000 and the engine set up as the app's: it finds the program's
// module, and the window hands it its incubation controller, so that items a list builds ahead
// of the view are made between frames.
inline void showAsTheApp(QQuickWindow &window, QQmlEngine &engine) {
    window.resize(900, 1000);
    window.show();
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.setIncubationController(window.incubationController());
}

// Before the application: the offscreen platform with the software scene graph, unless the
// environment names others. A platform without a display to pace frames waits 5 ms after each
// frame it is asked for before it starts drawing it; on a screen the display sets the pace
// instead. Without that pause a frame's time is the work of the frame.
inline void useOffscreenFrames() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
}

// Asks the window for a frame and returns once it has been shown.
inline void waitForFrame(QQuickWindow &window) {
    QEventLoop loop;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    window.update();
    loop.exec();
}

// The list's first item is built and drawn.
inline bool firstItemShown(QQuickItem &list) {
    QQuickItem *item = nullptr;
    QMetaObject::invokeMethod(&list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item),
                              Q_ARG(int, 0));
    return item && item->isVisible() && item->height() > 0;
}

inline double mainThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Frame times in milliseconds, sorted.
struct ScrollFrames {
    std::vector<double> frames;
    std::vector<double> mainThread;
};

// Scrolls the list down in steps of 48 pixels, one frame per step, to its end or at most
// maxFrames frames.
inline ScrollFrames scrollToEnd(QQuickWindow &window, QQuickItem &list, std::size_t maxFrames) {
    ScrollFrames result;
    qreal y = list.property("contentY").toReal();
    while (!list.property("atYEnd").toBool() && result.frames.size() < maxFrames) {
        y += 48;
        const double cpuBefore = mainThreadCpuMs();
        QElapsedTimer timer;
        timer.start();
        list.setProperty("contentY", y);
        waitForFrame(window);
        result.frames.push_back(double(timer.nsecsElapsed()) / 1e6);
        result.mainThread.push_back(mainThreadCpuMs() - cpuBefore);
    }
    std::sort(result.frames.begin(), result.frames.end());
    std::sort(result.mainThread.begin(), result.mainThread.end());
    return result;
}

// The lines every list benchmark prints about its scrolling.
inline void printScrollFrames(const ScrollFrames &scroll) {
    const auto at = [](const std::vector<double> &sorted, std::size_t permille) {
        return sorted.empty()
                   ? 0.0
                   : sorted[std::min(sorted.size() - 1, sorted.size() * permille / 1000)];
    };
    const auto over16 = [](const std::vector<double> &values) {
        return std::count_if(values.begin(), values.end(), [](double ms) { return ms > 16; });
    };
    std::printf("scrolling: worst frame %.1f ms, 99th percentile %.1f ms, median %.1f ms, %td "
                "frames over 16 ms (target: none > 16)\n",
                at(scroll.frames, 1000), at(scroll.frames, 990), at(scroll.frames, 500),
                over16(scroll.frames));
    std::printf("main thread per frame: worst %.1f ms, 99th percentile %.1f ms, median %.1f ms, "
                "%td frames over 16 ms\n",
                at(scroll.mainThread, 1000), at(scroll.mainThread, 990), at(scroll.mainThread, 500),
                over16(scroll.mainThread));
}

} // namespace FrameTiming
