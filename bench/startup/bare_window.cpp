// The bare reference window of the start-up benchmark: a Qt Quick Controls window with a label,
// started as plainly as a new project does, reporting through the same probe as the program.

#include "startup_probe.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/StartupBare/Bare.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    startup_probe::watchWindow(*window);
    startup_probe::reportMemoryThenQuit();
    return QGuiApplication::exec();
}
