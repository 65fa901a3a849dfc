// The desktop's colour preference, read from a desktop portal on a private session bus (run
// under dbus-run-session): this test owns the portal's name and answers as a portal would.

#include "desktop/desktop_appearance.h"
#include "theme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QSignalSpy>
#include <QtTest>

namespace {
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");

// Answers Read("org.freedesktop.appearance", "color-scheme") with `scheme`, wrapped in a
// variant twice as the portal's Read does; an invalid scheme answers that the setting is not
// there.
class FakePortal : public QDBusVirtualObject {
public:
    QVariant scheme;

    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &bus) override {
        if (message.interface() != kSettings || message.member() != QLatin1String("Read"))
            return false;
        if (!scheme.isValid()) {
            bus.send(
                message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                         QStringLiteral("no such setting")));
            return true;
        }
        const QVariant inner = QVariant::fromValue(QDBusVariant(scheme));
        bus.send(message.createReply(QVariant::fromValue(QDBusVariant(inner))));
        return true;
    }
};

// The fake portal under the portal's name on the session bus while it lives.
struct PortalOnBus {
    explicit PortalOnBus(const QVariant &scheme) {
        portal.scheme = scheme;
        registered = bus.registerVirtualObject(kPath, &portal) && bus.registerService(kService);
    }
    ~PortalOnBus() {
        bus.unregisterService(kService);
        bus.unregisterObject(kPath);
    }
    FakePortal portal;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bool registered = false;
};

void announce(const QString &group, const QString &key, const QVariant &value) {
    QDBusMessage changed =
        QDBusMessage::createSignal(kPath, kSettings, QStringLiteral("SettingChanged"));
    changed << group << key << QVariant::fromValue(QDBusVariant(value));
    QVERIFY(QDBusConnection::sessionBus().send(changed));
}
} // namespace

class DesktopAppearanceTest : public QObject {
    Q_OBJECT

private slots:
    void init() { Theme::instance().setDark(false); }

    void readsTheSchemeAtStart_data() {
        QTest::addColumn<QVariant>("scheme");
        QTest::addColumn<bool>("dark");
        QTest::newRow("prefers dark") << QVariant(uint(1)) << true;
        QTest::newRow("prefers light") << QVariant(uint(2)) << false;
        QTest::newRow("no preference") << QVariant(uint(0)) << false;
        QTest::newRow("no such setting") << QVariant() << false;
    }

    void readsTheSchemeAtStart() {
        QFETCH(QVariant, scheme);
        QFETCH(bool, dark);
        PortalOnBus portal(scheme);
        QVERIFY(portal.registered);
        DesktopAppearance appearance(portal.bus);
        QSignalSpy answered(&appearance, &DesktopAppearance::colorSchemeRead);
        QVERIFY(answered.wait());
        QCOMPARE(Theme::isDark(), dark);
    }

    void followsChangesWhileRunning() {
        PortalOnBus portal(uint(0));
        QVERIFY(portal.registered);
        DesktopAppearance appearance(portal.bus);
        QSignalSpy answered(&appearance, &DesktopAppearance::colorSchemeRead);
        QVERIFY(answered.wait());
        QSignalSpy changes(&Theme::instance(), &Theme::schemeChanged);

        announce(kAppearance, QStringLiteral("color-scheme"), uint(1));
        QTRY_VERIFY(Theme::isDark());
        // Another setting, or the same key of another group, changes nothing; the next change
        // of the scheme is followed again.
        announce(kAppearance, QStringLiteral("accent-color"), uint(0));
        announce(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme"),
                 uint(0));
        announce(kAppearance, QStringLiteral("color-scheme"), uint(0));
        QTRY_VERIFY(!Theme::isDark());
        QCOMPARE(changes.size(), 2);
    }

    void withoutAPortalStaysLight() {
        DesktopAppearance appearance(QDBusConnection::sessionBus());
        QSignalSpy answered(&appearance, &DesktopAppearance::colorSchemeRead);
        QVERIFY(answered.wait());
        QVERIFY(!Theme::isDark());
    }
};

QTEST_GUILESS_MAIN(DesktopAppearanceTest)
#include "desktop_appearance_test.moc"
