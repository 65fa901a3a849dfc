#pragma once

// The arithmetic of the brand hero: the opacities of its tinted overlay and the width its photo
// is decoded at. QML reaches them through the `HeroRules` singleton.

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <array>

// The overlay's three stops (top, 0.45, bottom) for an overlay opacity, each within 0..1.
std::array<qreal, 3> heroOverlayOpacities(qreal overlayOpacity);
// The photo's decode width in physical pixels: window width × pixel ratio, rounded, 320..2000.
int heroDecodeWidth(qreal windowWidth, qreal devicePixelRatio);

class HeroRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QVariantList overlayOpacities(qreal overlayOpacity);
    Q_INVOKABLE static int decodeWidth(qreal windowWidth, qreal devicePixelRatio) {
        return heroDecodeWidth(windowWidth, devicePixelRatio);
    }
};
