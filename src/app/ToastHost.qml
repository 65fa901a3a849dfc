import QtQuick
import Veltora
import QtQuick.Controls

// The transient message of Toasts: floating at the bottom of the window, inset from its edges.
Item {
    id: host

    Rectangle {
        id: toast

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: Math.min(message.implicitWidth + 40, host.width - 32, 560)
        height: message.implicitHeight + 28
        radius: 12
        color: "#151829"
        opacity: Toasts.visible ? 1 : 0
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation { duration: 150 }
        }

        Label {
            id: message
            anchors.fill: parent
            anchors.margins: 14
            anchors.leftMargin: 20
            anchors.rightMargin: 20
            text: Toasts.text
            color: "white"
            font.pixelSize: 14
            wrapMode: Text.Wrap
            verticalAlignment: Text.AlignVCenter
        }
    }
}
