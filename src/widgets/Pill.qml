import QtQuick
import Veltora

// A small coloured label on a fully rounded background.
Item {
    id: root

    property alias label: text.text
    property color color: Theme.accentDark
    property color background: Theme.accentSoft

    implicitWidth: text.implicitWidth + 20
    implicitHeight: text.implicitHeight + 8

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.background
    }
    BodyText {
        id: text
        anchors.centerIn: parent
        size: 12
        weight: 700
        color: root.color
        wrapMode: Text.NoWrap
    }
}
