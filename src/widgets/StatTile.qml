import QtQuick
import Veltora
import QtQuick.Layouts

// A statistic: a large value over a small label, on a white tile.
Item {
    id: root

    property string label
    property string value
    // The colour of the value.
    property color color: Theme.ink

    implicitWidth: Math.max(column.implicitWidth + 28, 96)
    implicitHeight: column.implicitHeight + 24

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Theme.surface
        border.color: Theme.border
        border.width: 1
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 2

        DisplayText {
            Layout.fillWidth: true
            text: root.value
            size: 22
            color: root.color
            wrapMode: Text.NoWrap
        }
        BodyText {
            Layout.fillWidth: true
            text: root.label
            size: 12
            color: Theme.inkFaint
        }
    }
}
