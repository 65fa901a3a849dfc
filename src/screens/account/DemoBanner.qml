import QtQuick
import Veltora
import QtQuick.Layouts

// Tells a demo user what the demo leaves out, with the way to order the full product.
Rectangle {
    id: banner

    required property string text
    required property string orderLabel

    implicitHeight: row.implicitHeight + 32
    color: Theme.accentSoft
    border.color: Theme.accentSoftBorder
    border.width: 1
    radius: 14

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        AppIcon {
            name: "info"
            size: 22
            color: Theme.accentDark
            Layout.alignment: Qt.AlignTop
        }

        ColumnLayout {
            spacing: 12
            Layout.fillWidth: true

            BodyText {
                text: banner.text
                color: Theme.inkMuted
                size: 13.5
                lineHeightFactor: 1.5
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }

            OrderButton {
                objectName: "demoOrderButton"
                label: banner.orderLabel
                filled: true
            }
        }
    }
}
