import QtQuick
import Veltora
import QtQuick.Layouts

// The frame of a page's content: a column at the top centre, at most `maxWidth` wide (padding
// included). Without an explicit padding it pads 24 on wide windows and 16 otherwise. Children
// are laid out in a column; give them Layout.fillWidth to span it.
Item {
    id: root

    default property alias content: column.data
    property alias spacing: column.spacing
    property real maxWidth: 1000
    property real padding: Breakpoints.isWide(Window.width) ? 24 : 16
    property real topPadding: padding
    property real bottomPadding: padding
    property real leftPadding: padding
    property real rightPadding: padding

    readonly property real frameWidth: Math.min(width, maxWidth)
    // The column's width: a child that keeps its own width may bind its maximum to it.
    readonly property real availableWidth: Math.max(0, frameWidth - leftPadding - rightPadding)

    implicitWidth: Math.min(maxWidth, column.implicitWidth + leftPadding + rightPadding)
    implicitHeight: column.implicitHeight + topPadding + bottomPadding

    ColumnLayout {
        id: column
        x: (root.width - root.frameWidth) / 2 + root.leftPadding
        y: root.topPadding
        width: root.availableWidth
        spacing: 16
    }
}
