#include "app/app_shell.h"

#include "app/font_preloader.h"
#include "base/detached.h"
#include "base/log.h"
#include "brand/brand.h"
#include "state/secure_store.h"
#include "theme.h"
#include "widgets/accessible_items.h"
#include "widgets/focus_keeper.h"
#include "widgets/focus_scroller.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QStandardPaths>

#include <thread>
#include <vector>

namespace {
QUrl mainUrl() {
    return QUrl(QStringLiteral("qrc:/qt/qml/Veltora/app/Main.qml"));
}

// Turns this thread's event loop until the component has compiled: posted events, timers, the
// window system's events and the store's own sources run, input waits for the event loop
// proper. Socket notifiers are asked to wait too, but Qt's GLib event
// dispatcher runs them anyway: a stop signal that comes now ends only this loop (see main).
void waitUntilCompiled(QQmlComponent &component) {
    if (!component.isLoading())
        return;
    QEventLoop loop;
    QObject::connect(&component, &QQmlComponent::statusChanged, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeSocketNotifiers | QEventLoop::ExcludeUserInputEvents);
}
} // namespace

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
    m_compiling.clear();
    m_engine.reset();
    m_dialogs.closeAll();
    m_navigator.popToFirst();
}

void AppShell::beginCompiling() {
    if (m_engine)
        return;
    m_engine = std::make_unique<QQmlApplicationEngine>();
    // Qt 6.4 does not search the module's resource root by default; without it `import Veltora`
    // finds only the C++ types and none of the QML components in other folders.
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The window's QML and the pages its first frame may show. The components are kept until the
    // window is made, so that it is made from their compiled types.
    for (const QUrl &url :
         {mainUrl(), QUrl(QStringLiteral("qrc:/qt/qml/Veltora/widgets/BrandSplash.qml")),
          QUrl(QStringLiteral("qrc:/qt/qml/Veltora/screens/account/LoginScreen.qml"))}) {
        m_compiling.push_back(std::make_unique<QQmlComponent>(m_engine.get()));
        m_compiling.back()->loadUrl(url, QQmlComponent::Asynchronous);
    }
}

bool AppShell::start(const std::function<void(QQuickWindow &)> &beforeShow) {
    // The window's title and the splash show the brand's name.
    QGuiApplication::setApplicationDisplayName(Brand::current().name);
    // The first screens' faces go into the font database on a thread of their own while the
    // QML compiles; the window's texts need them only once it is made. Once they are in, this
    // thread loads the login page's fonts between the loader thread's requests.
    FontPreloader preloadingFonts(startFonts());
    std::jthread addingFaces([&preloadingFonts] {
        addStartFaces();
        preloadingFonts.start();
    });
    AccessibleItems::install();
    qCDebug(lcApp) << "starting";
    runDetached(m_session->restore(), "restoring the session");
    beginCompiling();
    // While the QML compiles this thread turns its event loop: the secure store answers through
    // it, so a start whose store answers meanwhile draws its first frame with the page the
    // session settled on instead of the splash. The window is shown only with its page: shown
    // empty, it was activated before its page was there, and Orca then never named the window.
    for (const std::unique_ptr<QQmlComponent> &component : m_compiling)
        waitUntilCompiled(*component);
    addingFaces.join();
    registerStartFonts();
    m_engine->load(mainUrl());
    m_compiling.clear();
    if (m_engine->rootObjects().isEmpty())
        return false;
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
    if (!m_window)
        return false;
    FocusScroller::install(m_window);
    FocusKeeper::install(m_window);
    if (beforeShow)
        beforeShow(*m_window);
    // Not show(): that would drop a maximised state given before.
    m_window->setVisible(true);
    return true;
}
