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
    // The box, not its text, is the alert: Qt 6.4 reports a role on a text item as a label.
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text
    // A screen reader presents an alert that appears in a page only when told.
    function presentNow() { if (visible && text !== "") ScreenReader.present(box) }
    onTextChanged: Qt.callLater(presentNow)
    onVisibleChanged: Qt.callLater(presentNow)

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
        Accessible.ignored: true
    }
}
