import QtQuick
import Veltora
import QtQuick.Controls.impl

// One of the packaged outlined icons, tinted with `color`.
Item {
    id: root

    property string name
    property real size: 24
    property color color: Theme.ink

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    IconImage {
        anchors.fill: parent
        sourceSize.width: root.size
        sourceSize.height: root.size
        source: root.name ? Theme.icon(root.name) : ""
        color: root.color
        fillMode: Image.PreserveAspectFit
    }
}
