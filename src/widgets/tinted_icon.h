#pragma once

// A packaged square SVG icon drawn in one colour: the picture is rasterised at the item's size
// in device pixels, and every pixel it covers takes `color`, with the picture's own coverage as
// alpha. Rasterised pictures are kept per file and size for the whole process, so a list of
// rows with the same icon reads its file once. Built on Qt Quick alone: the tinted image of the
// controls' implementation module would load that module and its library at start.

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class TintedIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit TintedIcon(QQuickItem *parent = nullptr);

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    void paint(QPainter *painter) override;

signals:
    void sourceChanged();
    void colorChanged();

private:
    QUrl m_source;
    QColor m_color = Qt::black;
    // The tinted picture last painted; dropped when the source or the colour changes.
    QImage m_tinted;
};
