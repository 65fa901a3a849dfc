#include "app/app_shell.h"
#include "brand/brand.h"
#include "build_settings.h"
#include "state/secure_store.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    const Brand &brand = Brand::current();
    QGuiApplication::setApplicationName(QStringLiteral("Veltora"));

    auto store = std::make_unique<KeychainStore>(QStringLiteral("Veltora %1").arg(brand.name));
    store->setOnUnavailable([](const QString &reason) {
        // The one report the program makes: without the store nothing is remembered.
        std::fprintf(stderr, "Veltora: secure store unavailable: %s\n", qPrintable(reason));
    });
    AppShell shell(std::move(store), QString::fromLatin1(BuildSettings::serviceOrigin));
    if (!shell.start())
        return 1;
    return QGuiApplication::exec();
}
