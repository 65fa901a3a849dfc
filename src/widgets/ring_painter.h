#pragma once

// Paints the score ring: a full track and, when progress is above 0, a clockwise arc from the
// top. The whole stroke (0.09 × width) stays inside the item. Repaints only when the progress
// or a colour changes.

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class RingPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY trackColorChanged)

public:
    explicit RingPainter(QQuickItem *parent = nullptr);

    qreal progress() const { return m_progress; }
    void setProgress(qreal progress);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QColor trackColor() const { return m_trackColor; }
    void setTrackColor(const QColor &color);

    void paint(QPainter *painter) override;

signals:
    void progressChanged();
    void colorChanged();
    void trackColorChanged();

private:
    qreal m_progress = 0;
    QColor m_color;
    QColor m_trackColor;
};
