/*
 * Builds the application id from the brand's key and hands it to Qt; the key "brekka" gives
 * nl.veltora.brekka.
 */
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
    // Qt puts a non-empty organisation name as an extra folder above the application's own.
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setOrganizationDomain(QString());
    QCoreApplication::setApplicationName(id);
    QGuiApplication::setDesktopFileName(id);
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/") + brand.markAsset()));
}

} // namespace DesktopIdentity
