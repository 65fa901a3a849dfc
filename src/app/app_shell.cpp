#include "app/app_shell.h"

#include "base/detached.h"
#include "base/log.h"
#include "brand/brand.h"
#include "state/secure_store.h"
#include "theme.h"
#include "widgets/accessible_items.h"
#include "widgets/focus_scroller.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QStandardPaths>

AppShell::AppShell(std::unique_ptr<SecureStore> store, QString serviceOrigin)
    : m_session(std::make_unique<Session>(std::move(store), std::move(serviceOrigin))) {
    // Whatever was open goes on every sign-out, window-level dialogs included; the root below
    // then shows the login page.
    m_session->setOnSignedOut([this] {
        m_dialogs.closeAll();
        m_navigator.popToFirst();
    });
    QObject::connect(m_session.get(), &Session::credentialsNotRemoved, &m_toasts, [this] {
        m_toasts.show(
            QStringLiteral("Je inloggegevens konden niet van dit apparaat worden verwijderd."));
    });
    // The first page after the login page may draw with any face; the faces the splash and the
    // login page do not use are registered as the session signs in, before the root page that
    // follows is made (this is connected before the QML that switches the page).
    QObject::connect(m_session.get(), &Session::changed, m_session.get(),
                     [session = m_session.get()] {
                         if (!session->loading() && session->signedIn())
                             registerFonts();
                     });
    // Unfinished attempts live in the program's data folder, one file per account; each
    // account's mistakes bank beside them.
    const QString journalFolder =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
        QLatin1String("/attempts");
    m_session->attempts().setFolder(journalFolder);
    m_session->banks().setFolder(journalFolder);
}

AppShell::~AppShell() {
    m_engine.reset();
    m_dialogs.closeAll();
    m_navigator.popToFirst();
}

bool AppShell::start(const std::function<void(QQuickWindow &)> &beforeShow) {
    // The window's title and the splash show the brand's name.
    QGuiApplication::setApplicationDisplayName(Brand::current().name);
    registerStartFonts();
    AccessibleItems::install();
    qCDebug(lcApp) << "starting";
    runDetached(m_session->restore(), "restoring the session");
    m_engine = std::make_unique<QQmlApplicationEngine>();
    // Qt 6.4 does not search the module's resource root by default; without it `import Veltora`
    // finds only the C++ types and none of the QML components in other folders.
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    m_engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Veltora/app/Main.qml")));
    if (m_engine->rootObjects().isEmpty())
        return false;
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
    if (!m_window)
        return false;
    FocusScroller::install(m_window);
    if (beforeShow)
        beforeShow(*m_window);
    // Not show(): that would drop a maximised state given before.
    m_window->setVisible(true);
    return true;
}
