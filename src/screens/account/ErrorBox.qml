import QtQuick
import Veltora

// A message of a failed sign-in or demo start.
Rectangle {
    id: box

    property string text

    implicitHeight: message.implicitHeight + 24
    color: Theme.dangerSoft
    border.color: Theme.dangerSoftBorder
    border.width: 1
    radius: 14
    // The box, not its text, is the alert: Qt 6.4 reports a role on a text item as a label.
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text
    // A screen reader presents an alert that appears in a page only when told.
    onTextChanged: presentSoon.restart()
    onVisibleChanged: presentSoon.restart()
    // Text and visibility change together: present once, when both have.
    Timer {
        id: presentSoon
        interval: 0
        onTriggered: if (box.visible && box.text !== "") ScreenReader.present(box)
    }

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
