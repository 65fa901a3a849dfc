#include "app/app_shell.h"
#include "base/session_bus.h"
#include "brand/brand.h"
#include "build_settings.h"
#include "desktop/desktop_appearance.h"
#include "desktop/desktop_identity.h"
#include "desktop/quit_on_signal.h"
#include "desktop/single_instance.h"
#include "desktop/startup_identity.h"
#include "desktop/window_activation.h"
#include "desktop/window_geometry.h"
#include "state/secure_store.h"

#include <QGuiApplication>
#include <QQuickWindow>

#include <cstdio>

int main(int argc, char *argv[]) {
    // Before the application object: Qt's X11 platform takes the startup id from the environment.
    const StartupIdentity startup = StartupIdentity::fromEnvironment();
    // Without a session bus none is started: it would outlive the program.
    SessionBus::preventAutolaunch();
    QGuiApplication app(argc, argv);
    const Brand &brand = Brand::current();
    DesktopIdentity::apply(brand);

    // A second start only brings the running window forward, as the launch it was.
    SingleInstance instance(SingleInstance::basePathFor(DesktopIdentity::applicationId(brand)));
    if (!instance.claim(startup))
        return 0;
    auto store = std::make_unique<KeychainStore>(QStringLiteral("Veltora %1").arg(brand.name));
    // The start reads the store first; its library loads meanwhile.
    store->loadBackendAhead();
    store->setOnUnavailable([](const QString &reason) {
        // The one report the program makes: without the store nothing is remembered.
        std::fprintf(stderr, "Veltora: secure store unavailable: %s\n", qPrintable(reason));
    });
    AppShell shell(std::move(store), QString::fromLatin1(BuildSettings::serviceOrigin));
    // The QML compiles on a thread of its own while the rest of the start runs here.
    shell.beginCompiling();
    QuitOnSignal quitOnSignal;
    // Asked before the window exists, so that its first frame is drawn in the desktop's scheme.
    DesktopAppearance appearance(DesktopAppearance::sessionBusIfRunning());
    appearance.followTextScaling(QGuiApplication::primaryScreen());
    WindowGeometry geometry(WindowGeometry::defaultFile());
    if (!shell.start([&geometry](QQuickWindow &window) { geometry.attach(window); }))
        return 1;
    if (quitOnSignal.stopRequested())
        return 0;
    QObject::connect(&instance, &SingleInstance::activationRequested, shell.window(),
                     [&shell](const StartupIdentity &identity) {
                         WindowActivation::bringForward(*shell.window(), identity);
                     });
    return QGuiApplication::exec();
}
