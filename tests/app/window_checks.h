#pragma once

// Checks of what a window shows that several tests make: each returns what is wrong, or nothing.

#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>

#include <algorithm>
#include <functional>

inline void collectVisible(QQuickItem *item, const std::function<void(QQuickItem *)> &visit) {
    if (!item->isVisible())
        return;
    visit(item);
    for (QQuickItem *child : item->childItems())
        collectVisible(child, visit);
}

// Visible texts whose line height is a proportional factor other than 1: Qt multiplies the
// font's own line spacing by it, which comes out a quarter looser than the size × factor asked.
inline QStringList looseLineHeights(QQuickWindow *window) {
    QStringList loose;
    collectVisible(window->contentItem(), [&](QQuickItem *item) {
        if (!item->inherits("QQuickText") || item->property("text").toString().isEmpty())
            return;
        const int proportional = 0; // Text.ProportionalHeight
        const qreal factor = item->property("lineHeight").toReal();
        if (item->property("lineHeightMode").toInt() == proportional && !qFuzzyCompare(factor, 1))
            loose << item->property("text").toString().left(40);
    });
    return loose;
}

// What is wrong with the statistic tiles: they share one row in equal widths, to the pixel.
// Empty when they do.
inline QString tilesFault(QQuickWindow *window) {
    QList<QQuickItem *> tiles;
    collectVisible(window->contentItem(), [&](QQuickItem *item) {
        if (item->objectName() == QLatin1String("statTile"))
            tiles << item;
    });
    if (tiles.size() != 3)
        return QStringLiteral("%1 tiles").arg(tiles.size());
    std::sort(tiles.begin(), tiles.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->mapToScene({}).x() < b->mapToScene({}).x();
    });
    QStringList boxes;
    for (QQuickItem *tile : tiles) {
        const QRectF box = tile->mapRectToScene(QRectF(0, 0, tile->width(), tile->height()));
        boxes << QStringLiteral("%1+%2 at %3").arg(box.x()).arg(box.width()).arg(box.y());
    }
    const QString shown = boxes.join(QLatin1String(", "));
    for (int i = 0; i < tiles.size(); ++i) {
        const QRectF box =
            tiles[i]->mapRectToScene(QRectF(0, 0, tiles[i]->width(), tiles[i]->height()));
        const QRectF first =
            tiles[0]->mapRectToScene(QRectF(0, 0, tiles[0]->width(), tiles[0]->height()));
        if (box.width() != first.width() || box.y() != first.y() || box.width() < 50)
            return QStringLiteral("not equal in one row: ") + shown;
        if (i > 0) {
            const QRectF previous = tiles[i - 1]->mapRectToScene(
                QRectF(0, 0, tiles[i - 1]->width(), tiles[i - 1]->height()));
            if (box.x() < previous.right())
                return QStringLiteral("overlapping: ") + shown;
        }
    }
    return {};
}
