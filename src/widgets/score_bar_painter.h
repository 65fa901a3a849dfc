#pragma once

// Paints the score bar: a bar with rounded ends filled with the rest colour, and the correct part
// from its start, both clipped to the bar's rounded outline, so a part narrower than the radius
// at either end keeps the rounded shape. Repaints only when a width or colour changes.

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class ScoreBarPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal correctWidth READ correctWidth WRITE setCorrectWidth NOTIFY changed)
    Q_PROPERTY(QColor correctColor READ correctColor WRITE setCorrectColor NOTIFY changed)
    // Transparent when nothing follows the correct part.
    Q_PROPERTY(QColor restColor READ restColor WRITE setRestColor NOTIFY changed)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)

public:
    explicit ScoreBarPainter(QQuickItem *parent = nullptr);

    qreal correctWidth() const { return m_correctWidth; }
    void setCorrectWidth(qreal width);
    QColor correctColor() const { return m_correctColor; }
    void setCorrectColor(const QColor &color);
    QColor restColor() const { return m_restColor; }
    void setRestColor(const QColor &color);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);

    void paint(QPainter *painter) override;

signals:
    void changed();

private:
    void changeTo(qreal &field, qreal value);
    void changeTo(QColor &field, const QColor &value);

    qreal m_correctWidth = 0;
    QColor m_correctColor;
    QColor m_restColor;
    qreal m_radius = 4;
};
