#pragma once

// What the desktop asks of the program's look: its colour preference, read from the desktop
// portal's settings (`color-scheme` of `org.freedesktop.appearance`) and followed while the
// program runs, and its own text scaling (the screen's logical dpi against 96). Both are handed
// to the theme. Without a portal, or without a session bus, the light scheme stays.

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>

class QScreen;

class DesktopAppearance : public QObject {
    Q_OBJECT

public:
    // Asks the portal on `bus` at once; the answer and every later change reach the theme.
    explicit DesktopAppearance(const QDBusConnection &bus, QObject *parent = nullptr);

    // The session bus when one is there to be had; never one that a library would start on
    // the spot (a bus daemon left running after the program quits).
    static QDBusConnection sessionBusIfRunning();

    // Follows the text scaling of `screen` (the primary screen in the program).
    void followTextScaling(QScreen *screen);

    // What the portal's `color-scheme` value means: 1 asks for dark, anything else (0, no
    // preference; 2, light; missing) for light.
    static bool prefersDark(const QVariant &colorScheme);

signals:
    // The portal answered the first read, or could not be asked.
    void colorSchemeRead();

private slots:
    void _settingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    QDBusConnection m_bus;
};
