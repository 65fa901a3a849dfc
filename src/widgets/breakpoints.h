#pragma once

// The two window-width breakpoints. Callers pass the window's current logical width each time,
// so whatever uses them lays itself out anew when the window is resized.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class Breakpoints : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static constexpr qreal wideWidth = 700;
    static constexpr qreal largeWidth = 1000;

    Q_INVOKABLE static bool isWide(qreal windowWidth) { return windowWidth >= wideWidth; }
    Q_INVOKABLE static bool isLarge(qreal windowWidth) { return windowWidth >= largeWidth; }
};
