import QtQuick
import Veltora

// A message of a failed sign-in or demo start.
Rectangle {
    id: box

    property string text

    implicitHeight: message.implicitHeight + 24
    color: Theme.dangerSoft
    border.color: "#F1C7C2"
    border.width: 1
    radius: 14

    BodyText {
        id: message
        anchors.fill: parent
        anchors.margins: 12
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        verticalAlignment: Text.AlignVCenter
        text: box.text
        color: Theme.danger
        size: 13
        wrapMode: Text.Wrap
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }
}
