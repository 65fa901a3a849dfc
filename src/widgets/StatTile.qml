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
    // The narrowest the tile can be without breaking its value or a word of its label: with
    // large text a row of three tiles on a narrow window would break "Gemaakt" in two.
    readonly property real fittingWidth: Math.ceil(Math.max(valueText.implicitWidth,
                                                             WidgetRules.widestWord(root.label,
                                                                                    labelText.font)))
                                         + 28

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
            id: valueText
            Layout.fillWidth: true
            text: root.value
            size: 22
            color: root.color
            wrapMode: Text.NoWrap
        }
        BodyText {
            id: labelText
            Layout.fillWidth: true
            text: root.label
            size: 12
            color: Theme.inkFaint
        }
    }
}
