/*
 * Fills the item with one rounded rectangle, its gradient rebuilt from the current size at each
 * paint.
 */
#include "widgets/diagonal_gradient.h"

#include <QLinearGradient>
#include <QPainter>

DiagonalGradient::DiagonalGradient(QQuickItem *parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // The properties write straight to their members, so this connection is what turns a changed
    // one into a repaint.
    connect(this, &DiagonalGradient::changed, this, [this] { update(); });
}

void DiagonalGradient::paint(QPainter *painter) {
    const QRectF area(0, 0, width(), height());
    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(0, m_start);
    gradient.setColorAt(1, m_end);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawRoundedRect(area, m_radius, m_radius);
}
