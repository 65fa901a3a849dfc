import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Veltora

// A modal dialog in the theme: a rounded surface with a display title, the content and a row of
// buttons at the end. Escape or a click beside it rejects it.
T.Dialog {
    id: dialog

    // The buttons, left to right (FlatButton, FilledButton, ...).
    property alias buttons: buttonRow.data

    parent: T.Overlay.overlay
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    width: parent ? Math.min(parent.width - 48, 440) : 440
    padding: 24
    topPadding: 8
    Accessible.role: Accessible.Dialog
    Accessible.name: title

    background: Rectangle {
        color: Theme.surfaceContainerHigh
        radius: 28
    }

    header: DisplayText {
        visible: dialog.title !== ""
        text: dialog.title
        size: 22
        leftPadding: 24
        rightPadding: 24
        topPadding: 24
        bottomPadding: 8
    }

    footer: Item {
        implicitHeight: buttonRow.children.length > 0 ? buttonRow.implicitHeight + 24 : 0
        Row {
            id: buttonRow
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.top: parent.top
            spacing: 8
        }
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.32)
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 100 }
    }
}
