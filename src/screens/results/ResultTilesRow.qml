pragma ComponentBehavior: Bound

import QtQuick
import Veltora

// Statistic tiles of equal width in one row; each entry is {value, label, tone} where tone
// names a theme colour. When a tile's value or a word of its label would not fit a share of
// the row (large text on a narrow window), the tiles stand in one column at the row's width
// instead. The tiles are placed by hand from the row's own width: a layout that binds its
// children's preferred widths to its own width comes out differently depending on the order in
// which the surrounding layouts are polished.
Item {
    id: row

    property var tiles: []
    readonly property real spacing: 10
    readonly property int count: tiles.length
    // Whole pixels, the same for every tile; the pixel or two left over stays at the end.
    readonly property real shareOfRow: count > 0
        ? Math.max(0, Math.floor((width - spacing * (count - 1)) / count)) : 0
    readonly property bool stacked: {
        for (let i = 0; i < repeater.count; ++i) {
            const tile = repeater.itemAt(i) as StatTile;
            if (tile && tile.fittingWidth > shareOfRow)
                return true;
        }
        return false;
    }
    readonly property real tileWidth: stacked ? width : shareOfRow
    readonly property real tileHeight: {
        let tallest = 0;
        for (let i = 0; i < repeater.count; ++i) {
            const tile = repeater.itemAt(i);
            if (tile)
                tallest = Math.max(tallest, tile.implicitHeight);
        }
        return tallest;
    }

    implicitWidth: count * 96 + spacing * Math.max(0, count - 1)
    implicitHeight: stacked ? count * tileHeight + spacing * Math.max(0, count - 1) : tileHeight

    Repeater {
        id: repeater
        model: row.tiles

        StatTile {
            required property var modelData
            required property int index

            objectName: "statTile"
            x: row.stacked ? 0 : index * (row.tileWidth + row.spacing)
            y: row.stacked ? index * (row.tileHeight + row.spacing) : 0
            width: row.tileWidth
            height: row.stacked ? row.tileHeight : row.height
            value: modelData.value
            label: modelData.label
            color: Theme[modelData.tone]
        }
    }
}
