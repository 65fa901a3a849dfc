/*
 * Feeds the theme from two sources: the portal's colour scheme, asked for over D-Bus, and the
 * screen's logical dpi. The constructor subscribes to changes before it sends the first read, so a
 * change in between is not missed. The read's answer and later changes both pass through
 * prefersDark. colorSchemeRead follows from the event loop, also when the read fails or there is
 * no bus.
 */
#include "desktop/desktop_appearance.h"

#include "base/session_bus.h"
#include "theme.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QScreen>

namespace {
const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");

// The portal's Read wraps the value in a variant of its own.
QVariant unwrapped(QVariant value) {
    // Peels however many wrappers there are; a bare value comes back unchanged.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}
} // namespace

DesktopAppearance::DesktopAppearance(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus) {
    if (!m_bus.isConnected()) {
        // Queued, because a signal emitted inside the constructor would come before the caller
        // could connect to it.
        QMetaObject::invokeMethod(this, &DesktopAppearance::colorSchemeRead, Qt::QueuedConnection);
        return;
    }
    // The slot is matched by its text at run time, so a changed name or parameter list still
    // compiles but no longer connects.
    m_bus.connect(kPortalService, kPortalPath, kSettings, QStringLiteral("SettingChanged"), this,
                  SLOT(_settingChanged(QString, QString, QDBusVariant)));
    QDBusMessage read = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kSettings,
                                                       QStringLiteral("Read"));
    read << kAppearance << kColorScheme;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher *finished) {
                finished->deleteLater();
                const QDBusPendingReply<QDBusVariant> reply = *finished;
                // No portal, or one without the setting: the light scheme stays.
                if (!reply.isError())
                    Theme::instance().setDark(prefersDark(unwrapped(reply.argumentAt(0))));
                emit colorSchemeRead();
            });
}

QDBusConnection DesktopAppearance::sessionBusIfRunning() {
    // Naming a connection that was never opened gives a disconnected one, which the constructor
    // takes as having no bus.
    if (!SessionBus::running())
        return QDBusConnection(QStringLiteral("veltora-no-session-bus"));
    return QDBusConnection::sessionBus();
}

void DesktopAppearance::followTextScaling(QScreen *screen) {
    if (!screen)
        return;
    auto apply = [screen] {
        // 96 dpi gives a factor of 1.0, 120 dpi gives 1.25.
        Theme::instance().setDesktopTextFactor(screen->logicalDotsPerInch() / 96.0);
    };
    apply();
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, apply);
}

bool DesktopAppearance::prefersDark(const QVariant &colorScheme) {
    bool isNumber = false;
    const uint value = unwrapped(colorScheme).toUInt(&isNumber);
    return isNumber && value == 1;
}

void DesktopAppearance::_settingChanged(const QString &group, const QString &key,
                                        const QDBusVariant &value) {
    // The signal reports other settings too, so both group and key must match.
    if (group == kAppearance && key == kColorScheme)
        Theme::instance().setDark(prefersDark(value.variant()));
}
