import QtQuick
import Veltora

// One of the packaged outlined icons, tinted with `color`.
Item {
    id: root

    property string name
    property real size: 24
    property color color: Theme.ink

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    TintedIcon {
        anchors.fill: parent
        source: root.name ? Theme.icon(root.name) : ""
        color: root.color
    }
}
