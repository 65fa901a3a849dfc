#pragma once

// The soft shadow of an item's pixels (text, mostly): the item's alpha, blurred and filled with
// one colour. The item is grabbed once after each change of its size, text, colour or blur, and
// the blurred picture goes to the scene graph as a texture, so the shadow costs nothing per
// frame and needs no shader, which the software scene graph backend lacks. Nothing else is
// kept: the texture is the one copy of the picture (a painted item would keep two more, its
// own picture and the one it paints from). The shadow item is `blurRadius` larger than the
// source on every side; place it under the source, offset as the look asks.

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QSharedPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItemGrabResult;

class SoftShadow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal blurRadius READ blurRadius WRITE setBlurRadius NOTIFY blurRadiusChanged)
    // How far the shadow reaches beyond the source on every side: the room it needs.
    Q_PROPERTY(int margin READ margin NOTIFY blurRadiusChanged)
    // True while the picture shows the source as it is now (no grab pending).
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)

public:
    explicit SoftShadow(QQuickItem *parent = nullptr);
    ~SoftShadow() override;

    QQuickItem *source() const { return m_source; }
    void setSource(QQuickItem *source);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal blurRadius() const { return m_blurRadius; }
    void setBlurRadius(qreal radius);
    int margin() const;
    bool ready() const { return m_ready; }

    // The standard deviation of the Gaussian that a blur radius stands for (as in CSS).
    static qreal sigmaFor(qreal blurRadius) { return blurRadius / 2; }
    // The alpha of `image` blurred by a Gaussian of `sigma` (three box blurs), in `color`, with
    // `margin` of room on every side.
    static QImage blurredAlpha(const QImage &image, qreal sigma, int margin, const QColor &color);

signals:
    void sourceChanged();
    void colorChanged();
    void blurRadiusChanged();
    void readyChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private slots:
    void sourceShapeChanged();

private:
    void grabWhenPossible();
    void show(QImage shadow);
    void setReady(bool ready);

    QPointer<QQuickItem> m_source;
    QColor m_color = QColor(0, 0, 0, 89);
    qreal m_blurRadius = 10;
    // The picture the next scene graph sync turns into the texture; empty once it has.
    QImage m_shadow;
    bool m_shadowChanged = false;
    // Whether the scene graph holds the picture as a texture.
    bool m_textured = false;
    QSharedPointer<QQuickItemGrabResult> m_grab;
    bool m_grabQueued = false;
    bool m_ready = false;
    QList<QMetaObject::Connection> m_sourceConnections;
};
