#include "desktop/desktop_identity.h"

#include "brand/brand.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>

namespace DesktopIdentity {

QString applicationId(const Brand &brand) {
    return QStringLiteral("nl.veltora.") + brand.key;
}

void apply(const Brand &brand) {
    const QString id = applicationId(brand);
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setOrganizationDomain(QString());
    QCoreApplication::setApplicationName(id);
    QGuiApplication::setDesktopFileName(id);
    // The small sizes only: the window system is sent every size the icon has, and the 512 px
    // mark alone was a megabyte sent to it before the window showed.
    QIcon icon;
    for (const QString &asset : brand.windowIconAssets())
        icon.addFile(QStringLiteral(":/") + asset);
    QGuiApplication::setWindowIcon(icon);
}

} // namespace DesktopIdentity
