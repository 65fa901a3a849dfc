/*
 * Turns the bar's two colours, its radius and the length of its correct part into a picture.
 * Setters pass through the `changeTo` overloads, where a real change stores the value, emits the
 * shared `changed` signal and requests the repaint that ends in `paint`.
 */
#include "widgets/score_bar_painter.h"

#include <QPainter>
#include <QPainterPath>

ScoreBarPainter::ScoreBarPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void ScoreBarPainter::changeTo(qreal &field, qreal value) {
    // `qFuzzyCompare` is relative and useless next to zero, hence the 1 added to both sides.
    if (qFuzzyCompare(1 + field, 1 + value))
        return;
    field = value;
    emit changed();
    update();
}

void ScoreBarPainter::changeTo(QColor &field, const QColor &value) {
    if (field == value)
        return;
    field = value;
    emit changed();
    update();
}

void ScoreBarPainter::setCorrectWidth(qreal width) {
    changeTo(m_correctWidth, width);
}
void ScoreBarPainter::setCorrectColor(const QColor &color) {
    changeTo(m_correctColor, color);
}
void ScoreBarPainter::setRestColor(const QColor &color) {
    changeTo(m_restColor, color);
}
void ScoreBarPainter::setRadius(qreal radius) {
    changeTo(m_radius, radius);
}

void ScoreBarPainter::paint(QPainter *painter) {
    const QRectF bounds(0, 0, width(), height());
    // Capped at half the shorter side: a bar 100 by 6 with radius 4 gets 3.
    const qreal radius = std::min({m_radius, bounds.width() / 2, bounds.height() / 2});
    QPainterPath bar;
    bar.addRoundedRect(bounds, radius, radius);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->fillPath(bar, m_restColor);
    if (m_correctWidth <= 0)
        return;
    QPainterPath correct;
    correct.addRect(QRectF(0, 0, std::min(m_correctWidth, bounds.width()), bounds.height()));
    painter->fillPath(bar.intersected(correct), m_correctColor);
}
