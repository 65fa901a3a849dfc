import QtQuick
import Veltora
import QtQuick.Layouts
import QtQuick.Templates as T

// The card surface of all screens. Children are laid out in a column; give them
// Layout.fillWidth to span the card.
T.Control {
    id: control

    default property alias content: column.data
    property color color: Theme.white
    property real radius: 20

    padding: 20
    spacing: 12
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    contentItem: ColumnLayout {
        id: column
        spacing: control.spacing
    }

    background: Item {
        // A soft shadow drawn with two translucent layers: effects do not render on every
        // scene graph backend. Only the rim of each layer shows beside the opaque card, so the
        // layers are drawn as borders: a filled layer would blend the whole area of the card
        // on every frame for nothing.
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 2
            anchors.bottomMargin: -3
            anchors.leftMargin: -1
            anchors.rightMargin: -1
            radius: control.radius + 1
            color: "transparent"
            border.color: Qt.rgba(0.08, 0.09, 0.16, 0.035)
            border.width: 4
        }
        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: -1
            radius: control.radius
            color: "transparent"
            border.color: Qt.rgba(0.08, 0.09, 0.16, 0.05)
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
