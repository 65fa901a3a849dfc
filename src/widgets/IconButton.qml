import QtQuick
import Veltora

// A round button that shows only an icon; its tooltip names it.
Pressable {
    id: control

    property string iconName
    property string tooltip
    property color color: Theme.inkMuted
    property real iconSize: 24

    implicitWidth: 40
    implicitHeight: 40
    padding: 8
    Accessible.name: tooltip
    Accessible.description: tooltip

    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            name: control.iconName
            size: control.iconSize
            color: control.enabled ? control.color
                                   : Qt.rgba(Theme.ink.r, Theme.ink.g, Theme.ink.b, 0.38)
        }
    }

    background: Rectangle {
        radius: width / 2
        color: control.color
        opacity: !control.enabled ? 0 : control.down ? 0.12 : control.visualFocus ? 0.12
                                                          : control.hovered ? 0.08 : 0
    }

    AppToolTip {
        visible: control.tooltip !== "" && (control.hovered || control.visualFocus)
        text: control.tooltip
    }
}
