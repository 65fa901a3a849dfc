#pragma once

// The running application: the navigation, dialog and message services, the session and the
// root window, created in that order and torn down in reverse. The program's main and the
// start-up benchmark build it the same way, each with the platform's secure store.

#include "app/dialogs.h"
#include "app/navigator.h"
#include "app/toasts.h"
#include "state/session.h"

#include <QQmlApplicationEngine>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QQmlComponent;
class QQuickWindow;
class SecureStore;

class AppShell {
public:
    AppShell(std::unique_ptr<SecureStore> store, QString serviceOrigin);
    ~AppShell();

    // Starts compiling the window's QML and the first pages on the engine's loader thread, so
    // that what the caller does before start() runs meanwhile. start() begins it if nobody did.
    void beginCompiling();
    // Starts restoring the session without waiting for it, then shows the root window, titled
    // with the brand's name; beforeShow may give the window its geometry and state first. While
    // the QML compiles, the event loop turns (not for input), so the restore may settle before
    // the window is made. False when the window could not be created.
    bool start(const std::function<void(QQuickWindow &)> &beforeShow = {});

    Session &session() { return *m_session; }
    QQuickWindow *window() const { return m_window; }

private:
    Navigator m_navigator{nullptr};
    Dialogs m_dialogs{nullptr};
    Toasts m_toasts{nullptr};
    std::unique_ptr<Session> m_session;
    // Declared last: the QML scene goes before the objects it shows.
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::vector<std::unique_ptr<QQmlComponent>> m_compiling;
    QQuickWindow *m_window = nullptr;
};
