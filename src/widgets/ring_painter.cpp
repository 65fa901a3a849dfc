/*
 * Draws a ring as two strokes of one pen, the track first and the progress arc over it. Each
 * setter ignores an unchanged value; otherwise it stores it, signals, then asks for a repaint.
 */
#include "widgets/ring_painter.h"

#include "theme.h"

#include <QPainter>

RingPainter::RingPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_color(Theme::success())
    , m_trackColor(Theme::hairline()) {
    setAntialiasing(true);
}

void RingPainter::setProgress(qreal progress) {
    // qFuzzyCompare is unreliable when one side is 0, so both are shifted by 1.
    if (qFuzzyCompare(1 + m_progress, 1 + progress))
        return;
    m_progress = progress;
    emit progressChanged();
    update();
}

void RingPainter::setColor(const QColor &color) {
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void RingPainter::setTrackColor(const QColor &color) {
    if (m_trackColor == color)
        return;
    m_trackColor = color;
    emit trackColorChanged();
    update();
}

void RingPainter::paint(QPainter *painter) {
    const qreal w = width();
    const qreal h = height();
    const qreal stroke = 0.09 * w;
    // A stroke straddles its path, hence the inset by half: at width 100 the stroke is 9 and the
    // path runs from 4.5 to 95.5.
    const QRectF circle(stroke / 2, stroke / 2, w - stroke, h - stroke);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);

    QPen pen(m_trackColor, stroke, Qt::SolidLine, Qt::RoundCap);
    painter->setPen(pen);
    painter->drawEllipse(circle);

    if (m_progress <= 0)
        return;
    pen.setColor(m_color);
    painter->setPen(pen);
    // QPainter angles are in 1/16 degree, counter-clockwise from three o'clock.
    const int start = 90 * 16;
    // A negative sweep runs clockwise: 0.25 gives -1440, a quarter turn. Progress above 1 draws
    // one full circle.
    const int sweep = -qRound(std::min<qreal>(m_progress, 1) * 360 * 16);
    painter->drawArc(circle, start, sweep);
}
