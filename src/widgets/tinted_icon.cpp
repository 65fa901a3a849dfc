#include "widgets/tinted_icon.h"

#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QQmlFile>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace {
// Pictures by file and size in device pixels. The program packages a few dozen icons and draws
// each at one or two sizes, so the cache stays small without a limit.
QImage rasterised(const QString &file, const QSize &size) {
    static QHash<QString, QImage> cache;
    const QString key = QStringLiteral("%1@%2x%3").arg(file).arg(size.width()).arg(size.height());
    if (const auto found = cache.constFind(key); found != cache.constEnd())
        return *found;
    QImageReader reader(file);
    reader.setScaledSize(size);
    QImage image = reader.read();
    if (!image.isNull())
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    cache.insert(key, image);
    return image;
}
} // namespace

TintedIcon::TintedIcon(QQuickItem *parent)
    : QQuickPaintedItem(parent) {}

void TintedIcon::setSource(const QUrl &source) {
    if (m_source == source)
        return;
    m_source = source;
    m_tinted = QImage();
    update();
    emit sourceChanged();
}

void TintedIcon::setColor(const QColor &color) {
    if (m_color == color)
        return;
    m_color = color;
    m_tinted = QImage();
    update();
    emit colorChanged();
}

void TintedIcon::paint(QPainter *painter) {
    if (m_source.isEmpty() || width() <= 0 || height() <= 0)
        return;
    // The icons are square; in an item of another shape the picture is centred at its largest.
    const qreal side = std::min(width(), height());
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // A fractional size is rasterised at the nearest whole pixel count.
    const int pixels = std::max(1, qRound(side * ratio));
    if (m_tinted.size() != QSize(pixels, pixels)) {
        m_tinted = rasterised(QQmlFile::urlToLocalFileOrQrc(m_source), QSize(pixels, pixels));
        if (m_tinted.isNull())
            return;
        QPainter tint(&m_tinted);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(m_tinted.rect(), m_color);
    }
    // Drawn pixel for pixel, centred on whole pixels of the item, so that it is not resampled.
    const auto centred = [ratio](qreal room, int picture) {
        return std::round((room * ratio - picture) / 2) / ratio;
    };
    m_tinted.setDevicePixelRatio(ratio);
    painter->drawImage(QPointF(centred(width(), pixels), centred(height(), pixels)), m_tinted);
}
