import QtQuick
import QtQuick.Layouts
import Veltora

// Statistic tiles of equal width in one row; each entry is {value, label, tone} where tone
// names a theme colour.
RowLayout {
    id: row

    property var tiles: []

    spacing: 10

    Repeater {
        model: row.tiles

        StatTile {
            required property var modelData

            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: (row.width - row.spacing * (row.tiles.length - 1))
                                   / Math.max(1, row.tiles.length)
            Layout.minimumWidth: 0
            value: modelData.value
            label: modelData.label
            color: Theme[modelData.tone]
        }
    }
}
