#pragma once

// Checks of what a window shows that several tests make: each returns what is wrong, or nothing.

#include <QFontMetricsF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <utility>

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

// What is wrong with the statistic tiles: they share one row in equal widths, to the pixel; or,
// where a value or a word of a label would not fit a share of the row, they stand in one column
// at the row's width. No word of a label is wider than its text, which would break it in two.
// Empty when all is right.
inline QString tilesFault(QQuickWindow *window) {
    QList<QQuickItem *> tiles;
    collectVisible(window->contentItem(), [&](QQuickItem *item) {
        if (item->objectName() == QLatin1String("statTile"))
            tiles << item;
    });
    if (tiles.size() != 3)
        return QStringLiteral("%1 tiles").arg(tiles.size());
    auto box = [](QQuickItem *tile) {
        return tile->mapRectToScene(QRectF(0, 0, tile->width(), tile->height()));
    };
    std::sort(tiles.begin(), tiles.end(), [&](QQuickItem *a, QQuickItem *b) {
        return std::pair(box(a).y(), box(a).x()) < std::pair(box(b).y(), box(b).x());
    });
    QStringList boxes;
    for (QQuickItem *tile : tiles)
        boxes << QStringLiteral("%1+%2 at %3")
                     .arg(box(tile).x())
                     .arg(box(tile).width())
                     .arg(box(tile).y());
    const QString shown = boxes.join(QLatin1String(", "));
    const bool inOneRow = box(tiles[1]).y() == box(tiles[0]).y();
    for (int i = 0; i < tiles.size(); ++i) {
        const QRectF tile = box(tiles[i]);
        const QRectF first = box(tiles[0]);
        if (tile.width() != first.width() || tile.width() < 50)
            return QStringLiteral("not of equal widths: ") + shown;
        if (inOneRow ? tile.y() != first.y() : tile.x() != first.x())
            return QStringLiteral("neither in one row nor in one column: ") + shown;
        if (i > 0 && (inOneRow ? tile.x() < box(tiles[i - 1]).right()
                               : tile.y() < box(tiles[i - 1]).bottom()))
            return QStringLiteral("overlapping: ") + shown;
    }
    // The widest word of any text of the tiles, beside the text's own width.
    qreal widestWord = 0;
    for (QQuickItem *tile : tiles) {
        QString broken;
        collectVisible(tile, [&](QQuickItem *item) {
            if (!item->inherits("QQuickText"))
                return;
            const QFontMetricsF metrics(item->property("font").value<QFont>());
            const QStringList words = item->property("text").toString().split(QLatin1Char(' '));
            for (const QString &word : words) {
                const qreal advance = metrics.horizontalAdvance(word);
                widestWord = std::max(widestWord, advance);
                if (advance > item->width())
                    broken = word;
            }
        });
        if (!broken.isEmpty())
            return QStringLiteral("'%1' is wider than its tile: ").arg(broken) + shown;
    }
    // A tile keeps 14 px of room on either side of its texts.
    const qreal shareOfRow = (box(tiles[0]).width() - 2 * 10) / 3;
    if (!inOneRow && widestWord + 28 <= shareOfRow)
        return QStringLiteral("in one column though they fit one row: ") + shown;
    return {};
}
