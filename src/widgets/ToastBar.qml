pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Veltora

// A transient message floating above the bottom of its parent, inset from the edges, on an ink
// background. Place it in the window's overlay and bind `text` and `shown`.
Rectangle {
    id: root

    property string text
    property bool shown: false
    // Room kept free at the bottom of the parent, e.g. for a page's bottom bar of buttons.
    property real clearance: 0
    // Which of the two alert items below speaks the current message.
    property int alertTurn: 0

    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.bottomMargin: shown ? clearance + 16 : -height
    width: parent ? Math.min(parent.width - 32, Math.max(label.implicitWidth + 32, 280), 560) : 320
    height: label.implicitHeight + 28
    radius: 12
    color: Theme.ink
    opacity: shown ? 1 : 0
    visible: shown || opacity > 0
    // A screen reader presents an alert that appears in a window only when told.
    onShownChanged: presentSoon.restart()
    onTextChanged: presentSoon.restart()
    // Text and visibility change together: present once, when both have.
    Timer {
        id: presentSoon
        interval: 0
        onTriggered: {
            if (!root.shown)
                return
            root.alertTurn = 1 - root.alertTurn
            ScreenReader.present(alerts.itemAt(root.alertTurn))
        }
    }

    // The alert the screen reader hears, in two items that take turns: it is told that the alert
    // took the focus, and it ignores the focus moving to where it already is, so a message that
    // follows another while the bar shows (each step of the text size) comes from the other
    // item. Items of their own, not the text: Qt 6.4 reports a role on a text item as a label.
    Repeater {
        id: alerts
        model: 2

        Item {
            required property int index
            anchors.fill: parent
            visible: root.alertTurn === index
            Accessible.role: Accessible.AlertMessage
            Accessible.name: root.text
        }
    }

    Behavior on opacity { NumberAnimation { duration: 150 } }
    Behavior on anchors.bottomMargin { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }

    T.Label {
        id: label
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        text: root.text
        textFormat: Text.PlainText
        font: Theme.body(14, 500, Theme.textScale)
        color: Theme.surface
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }
}
