#include "app/app_shell.h"

#include "brand/brand.h"
#include "state/secure_store.h"
#include "theme.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QStandardPaths>

AppShell::AppShell(std::unique_ptr<SecureStore> store, QString serviceOrigin)
    : m_session(std::make_unique<Session>(std::move(store), std::move(serviceOrigin))) {
    // Whatever was stacked goes on every sign-out; the root below then shows the login page.
    m_session->setOnSignedOut([this] { m_navigator.popToFirst(); });
    // Unfinished attempts live in the program's data folder, one file per account.
    m_session->attempts().setFolder(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
        QLatin1String("/attempts"));
}

AppShell::~AppShell() {
    m_engine.reset();
    m_dialogs.closeAll();
    m_navigator.popToFirst();
}

bool AppShell::start() {
    // The window's title and the splash show the brand's name.
    QGuiApplication::setApplicationDisplayName(Brand::current().name);
    registerFonts();
    m_session->restore();
    m_engine = std::make_unique<QQmlApplicationEngine>();
    // Qt 6.4 does not search the module's resource root by default; without it `import Veltora`
    // finds only the C++ types and none of the QML components in other folders.
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    m_engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Veltora/app/Main.qml")));
    if (m_engine->rootObjects().isEmpty())
        return false;
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
    return m_window != nullptr;
}
