/*
 * Paints the chart from a list of maps and answers where a dot lies and which one is nearest.
 * Painting and both lookups go through position() and toItem(), so a tooltip or hover lands on the
 * dot as drawn. The setters ignore an equal value; otherwise they store it, emit their signal and
 * schedule a repaint.
 */
#include "screens/results/score_trend_plot.h"

#include "theme.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
// The larger dot with half of its 2 wide outline reaches 6.5 + 1 = 7.5 from its centre, which
// stays within the inset of 8. Larger radii need a larger inset.
constexpr qreal dotRadius = 4.5;
constexpr qreal activeRadius = 6.5;
} // namespace

ScoreTrendPlot::ScoreTrendPlot(QQuickItem *parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(&Theme::instance(), &Theme::schemeChanged, this, [this] { update(); });
}

void ScoreTrendPlot::setPoints(const QVariantList &points) {
    if (points == m_points)
        return;
    m_points = points;
    emit pointsChanged();
    update();
}

void ScoreTrendPlot::setActiveIndex(int index) {
    if (index == m_activeIndex)
        return;
    m_activeIndex = index;
    emit activeIndexChanged();
    update();
}

QPointF ScoreTrendPlot::toItem(double x, double y) const {
    // An item smaller than its two insets, such as one not yet laid out, gets a plot area of zero
    // instead of a negative one that would mirror the chart.
    const qreal w = std::max<qreal>(width() - 2 * inset(), 0);
    const qreal h = std::max<qreal>(height() - 2 * inset(), 0);
    // Item coordinates grow downwards, so y is flipped. In an item 116 high the plot area is 100,
    // and a y of 0.7 lands at 8 + 0.3 * 100 = 38.
    return {inset() + x * w, inset() + (1.0 - y) * h};
}

QPointF ScoreTrendPlot::position(int index) const {
    if (index < 0 || index >= m_points.size())
        return {};
    const QVariantMap point = m_points.at(index).toMap();
    return toItem(point.value(QStringLiteral("x")).toDouble(),
                  point.value(QStringLiteral("y")).toDouble());
}

int ScoreTrendPlot::nearest(qreal x) const {
    int best = -1;
    qreal bestDistance = 0;
    for (int i = 0; i < m_points.size(); ++i) {
        const qreal distance = std::abs(position(i).x() - x);
        // The strict comparison gives a tie to the earlier dot, and the test on best lets the
        // first dot in whatever its distance.
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void ScoreTrendPlot::paint(QPainter *painter) {
    painter->setRenderHint(QPainter::Antialiasing);

    // The pass mark most courses use, as a faint guide.
    QPen guide(Theme::border(), 1, Qt::DashLine);
    painter->setPen(guide);
    const qreal half = toItem(0, 0.5).y();
    painter->drawLine(QPointF(inset(), half), QPointF(width() - inset(), half));

    if (m_points.isEmpty())
        return;

    // The line is drawn before the dots, so that their fill covers it where they meet.
    QPainterPath line;
    for (int i = 0; i < m_points.size(); ++i) {
        if (i == 0)
            line.moveTo(position(i));
        else
            line.lineTo(position(i));
    }
    QColor lineColor = Theme::accent();
    lineColor.setAlphaF(0.55);
    painter->setPen(QPen(lineColor, 1.5));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(line);

    for (int i = 0; i < m_points.size(); ++i) {
        const QVariantMap point = m_points.at(i).toMap();
        const qreal radius = i == m_activeIndex ? activeRadius : dotRadius;
        if (point.value(QStringLiteral("isExam")).toBool()) {
            const QColor verdict =
                point.value(QStringLiteral("passed")).toBool() ? Theme::success() : Theme::danger();
            painter->setPen(QPen(Theme::surface(), 1.5));
            painter->setBrush(verdict);
        } else {
            painter->setPen(QPen(Theme::accent(), 2));
            painter->setBrush(Theme::surface());
        }
        painter->drawEllipse(position(i), radius, radius);
    }
}
