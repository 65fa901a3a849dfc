import QtQuick
import Veltora

// Holds one text on a hero and draws the soft dark shadow under it that the hero texts share:
// black at 35 %, one pixel down, blur 10. The text should fill the width of this item.
Item {
    id: root

    default property alias content: holder.data
    readonly property Item text: holder.children.length > 0 ? holder.children[0] : null
    readonly property alias shadowReady: shadow.ready

    implicitWidth: text ? text.implicitWidth : 0
    implicitHeight: text ? text.implicitHeight : 0

    SoftShadow {
        id: shadow
        objectName: "heroShadow"
        source: root.text
        color: Qt.rgba(0, 0, 0, 0.35)
        blurRadius: 10
        x: -margin
        y: -margin + 1
        width: root.width + 2 * margin
        height: root.height + 2 * margin
    }
    Item {
        id: holder
        anchors.fill: parent
    }
}
