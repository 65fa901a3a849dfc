#pragma once

// A rectangle, optionally with rounded corners, filled with a linear gradient from its top-left
// to its bottom-right corner.

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class DiagonalGradient : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor startColor MEMBER m_start NOTIFY changed)
    Q_PROPERTY(QColor endColor MEMBER m_end NOTIFY changed)
    Q_PROPERTY(qreal radius MEMBER m_radius NOTIFY changed)

public:
    explicit DiagonalGradient(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

signals:
    void changed();

private:
    QColor m_start;
    QColor m_end;
    qreal m_radius = 0;
};
