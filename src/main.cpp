#include "app/app_shell.h"
#include "brand/brand.h"
#include "build_settings.h"
#include "desktop/desktop_appearance.h"
#include "desktop/desktop_identity.h"
#include "desktop/quit_on_signal.h"
#include "desktop/single_instance.h"
#include "desktop/window_geometry.h"
#include "state/secure_store.h"

#include <QGuiApplication>
#include <QQuickWindow>

#include <cstdio>

namespace {
void bringForward(QWindow &window) {
    window.setWindowStates(window.windowStates() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.requestActivate();
}
} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    const Brand &brand = Brand::current();
    DesktopIdentity::apply(brand);

    // A second start only brings the running window forward.
    SingleInstance instance(SingleInstance::basePathFor(DesktopIdentity::applicationId(brand)));
    if (!instance.claim())
        return 0;
    QuitOnSignal quitOnSignal;
    // Asked before the window exists, so that its first frame is drawn in the desktop's scheme.
    DesktopAppearance appearance(DesktopAppearance::sessionBusIfRunning());
    appearance.followTextScaling(QGuiApplication::primaryScreen());
    WindowGeometry geometry(WindowGeometry::defaultFile());

    auto store = std::make_unique<KeychainStore>(QStringLiteral("Veltora %1").arg(brand.name));
    store->setOnUnavailable([](const QString &reason) {
        // The one report the program makes: without the store nothing is remembered.
        std::fprintf(stderr, "Veltora: secure store unavailable: %s\n", qPrintable(reason));
    });
    AppShell shell(std::move(store), QString::fromLatin1(BuildSettings::serviceOrigin));
    if (!shell.start([&geometry](QQuickWindow &window) { geometry.attach(window); }))
        return 1;
    QObject::connect(&instance, &SingleInstance::activationRequested, shell.window(),
                     [&shell] { bringForward(*shell.window()); });
    return QGuiApplication::exec();
}
