#pragma once

// Draws the "Scoreverloop" dots and lines: a faint line at 50 %, a thin line through the dots
// from old to new, mock exams as filled dots in the pass or fail colour, exercises as hollow
// dots in the accent colour. Painted in one go: thirty dots do not need a scene of their own.

#include <QColor>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ScoreTrendPlot : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // {x, y, isExam, passed} per dot, x and y from 0 to 1 (y upwards).
    Q_PROPERTY(QVariantList points READ points WRITE setPoints NOTIFY pointsChanged)
    // The dot drawn larger, for the tooltip that belongs to it; -1 for none.
    Q_PROPERTY(int activeIndex READ activeIndex WRITE setActiveIndex NOTIFY activeIndexChanged)
    // Room kept free around the chart, so the dots at the edges show whole.
    Q_PROPERTY(qreal inset READ inset CONSTANT)

public:
    explicit ScoreTrendPlot(QQuickItem *parent = nullptr);

    QVariantList points() const { return m_points; }
    void setPoints(const QVariantList &points);
    int activeIndex() const { return m_activeIndex; }
    void setActiveIndex(int index);
    qreal inset() const { return 8; }

    // Where a dot is drawn in the item, for the tooltip and the hover.
    Q_INVOKABLE QPointF position(int index) const;
    // The dot nearest to x (in item coordinates), or -1 without any.
    Q_INVOKABLE int nearest(qreal x) const;

    void paint(QPainter *painter) override;

signals:
    void pointsChanged();
    void activeIndexChanged();

private:
    QPointF toItem(double x, double y) const;

    QVariantList m_points;
    int m_activeIndex = -1;
};
