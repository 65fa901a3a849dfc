/*
 * Answers each brand query by reading Brand::current() anew, and hands the order address to the
 * system browser from a zero-delay timer. The outcome goes out as a signal, joined on failure by a
 * notice if the asking screen still shows.
 */
#include "widgets/brand_info.h"

#include "base/notices.h"
#include "brand/brand.h"

#include <QDesktopServices>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

namespace {
QUrl packaged(const QString &asset) {
    return QUrl(QStringLiteral("qrc:/") + asset);
}

// A null caller, which is also what the QPointer yields once the screen is destroyed, counts as
// gone. A caller that is no item has no visibility to ask, so existing is enough.
bool stillShown(QObject *caller) {
    if (!caller)
        return false;
    if (auto *item = qobject_cast<QQuickItem *>(caller))
        return item->isVisible() && item->window() && item->window()->isVisible();
    return true;
}
} // namespace

QString BrandInfo::name() {
    return Brand::current().name;
}
QString BrandInfo::tagline() {
    return Brand::current().tagline;
}
QString BrandInfo::description() {
    return Brand::current().description;
}
QString BrandInfo::websiteUrl() {
    return Brand::current().websiteUrl();
}
QString BrandInfo::orderUrl() {
    return Brand::current().orderUrl();
}
QUrl BrandInfo::logoSource() {
    return packaged(Brand::current().logoAsset());
}
QUrl BrandInfo::markSource() {
    return packaged(Brand::current().markAsset());
}

void BrandInfo::openOrderPage(QObject *caller) {
    // The launch happens after the press has been handled; by then the screen may be gone.
    QTimer::singleShot(0, this, [this, screen = QPointer<QObject>(caller)] {
        const QString address = orderUrl();
        const bool opened = QDesktopServices::openUrl(QUrl(address));
        if (!opened && stillShown(screen))
            postNotice(QStringLiteral("Kon de website niet openen. Ga naar %1").arg(address));
        emit orderPageHandled(opened);
    });
}
