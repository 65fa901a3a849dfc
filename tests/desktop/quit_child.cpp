// A child process for the quit test: the application's window as start-up builds it, with the
// signal handling and the remembered geometry of the program, showing a re-practice round with
// one answer given, so that closing the window would ask "Stoppen?". Prints "ready" once the
// quiz is shown, "asked" whenever a question opens, and "ended" when the event loop returns.
//
//     quit_child <geometry file>

#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/navigator.h"
#include "desktop/quit_on_signal.h"
#include "desktop/window_geometry.h"
#include "quiz_fixtures.h"
#include "state/secure_store.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

namespace {
void say(const char *line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QuitOnSignal quitOnSignal;
    WindowGeometry geometry(QString::fromLocal8Bit(argv[1]));
    // Nothing is stored, so the session settles on the login page and never calls the service.
    AppShell shell(std::make_unique<MemorySecureStore>(), QStringLiteral("http://127.0.0.1:9"));
    if (!shell.start([&geometry](QQuickWindow &window) { geometry.attach(window); }))
        return 1;
    QObject::connect(Dialogs::instance(), &Dialogs::opened, &app, [] { say("asked"); });

    const QVariantMap properties{
        {QStringLiteral("test"), QVariant()},
        {QStringLiteral("productName"), QStringLiteral("Rijbewijs B")},
        {QStringLiteral("questions"), QVariant::fromValue(quizQuestions(3))}};
    auto pushed = Navigator::instance()->push(QStringLiteral("QuizScreen"), properties);
    auto *poll = new QTimer(&app);
    QObject::connect(poll, &QTimer::timeout, &app, [&shell, poll] {
        QObject *quiz = shell.window()->findChild<QObject *>(QStringLiteral("quizState"));
        if (!quiz)
            return;
        poll->stop();
        QMetaObject::invokeMethod(quiz, "_choose", Q_ARG(int, 0));
        if (quiz->property("asksBeforeClosing").toBool())
            say("ready");
    });
    poll->start(10);
    const int code = QGuiApplication::exec();
    say("ended");
    return code;
}
