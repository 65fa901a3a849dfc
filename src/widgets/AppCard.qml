import QtQuick
import Veltora
import QtQuick.Layouts
import QtQuick.Templates as T

// The card surface of all screens. Children are laid out in a column; give them
// Layout.fillWidth to span the card.
T.Control {
    id: control

    default property alias content: column.data
    property color color: Theme.surface
    property real radius: 20
    // The colour the card sits on. The shadow is mixed into it ahead of time so that its
    // layers are opaque: the software renderer fills an opaque strip in one go, but hands each
    // translucent strip taller than about a hundred rows to helper threads and waits for them,
    // which for a list of cards took a large share of every frame while scrolling.
    property color backdrop: Theme.pageBackground

    readonly property color outerShadow: Qt.tint(backdrop, Qt.rgba(0.08, 0.09, 0.16, 0.035))
    // The inner layer lies on the outer one wherever it shows.
    readonly property color innerShadow: Qt.tint(outerShadow, Qt.rgba(0.08, 0.09, 0.16, 0.05))

    padding: 20
    spacing: 12
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    // An id inside makes this item immediate; on a template without a style there is no
    // default item whose creation deferring would save.
    contentItem: ColumnLayout { // qmllint disable deferred-property-id
        id: column
        spacing: control.spacing
    }

    background: Item {
        // A soft shadow drawn with two layers: effects do not render on every scene graph
        // backend. Only the rim of each layer shows beside the opaque card, so the layers are
        // drawn as borders: a filled layer would paint the whole area of the card for nothing.
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 2
            anchors.bottomMargin: -3
            anchors.leftMargin: -1
            anchors.rightMargin: -1
            radius: control.radius + 1
            color: "transparent"
            border.color: control.outerShadow
            border.width: 4
        }
        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: -1
            radius: control.radius
            color: "transparent"
            border.color: control.innerShadow
            border.width: 2
        }
        Rectangle {
            anchors.fill: parent
            radius: control.radius
            color: control.color
            border.color: Theme.border
            border.width: 1
        }
    }
}
