import QtQuick
import Veltora

// One destination of the navigation bar or rail: an icon in an accentSoft indicator when
// chosen, the label below.
PageTabButton {
    id: control

    property string iconName


    contentItem: Item {
        Column {
            anchors.centerIn: parent
            spacing: 4

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 56
                height: 32
                radius: 16
                color: control.chosen ? Theme.accentSoft
                     : control.down ? Qt.rgba(Theme.ink.r, Theme.ink.g, Theme.ink.b, 0.1)
                     : control.hovered || control.visualFocus
                       ? Qt.rgba(Theme.ink.r, Theme.ink.g, Theme.ink.b, 0.06) : "transparent"
                // The keyboard's place, also on the chosen destination.
                border.color: control.visualFocus ? Theme.accentDark : "transparent"
                border.width: 2

                AppIcon {
                    anchors.centerIn: parent
                    name: control.iconName
                    size: 24
                    color: control.chosen ? Theme.accentDark : Theme.inkMuted
                }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                // Larger text grows as far as the item's width allows, never below 100 %.
                width: Math.min(implicitWidth, control.width - 8)
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                horizontalAlignment: Text.AlignHCenter
                text: control.text
                font: Theme.body(12, 600, Theme.textScale)
                color: control.chosen ? Theme.ink : Theme.inkMuted
                Accessible.ignored: true
            }
        }
    }
}
