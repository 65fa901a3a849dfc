import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Veltora

// A modal dialog in the theme: a rounded surface with a display title, the content and a row of
// buttons at the end. Escape or a click beside it rejects it.
T.Dialog {
    id: dialog

    default property alias content: body.data
    // The buttons, left to right (FlatButton, FilledButton, ...).
    property alias buttons: buttonRow.data

    parent: T.Overlay.overlay
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    width: parent ? Math.min(parent.width - 48, 440) : 440
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 24
    bottomPadding: 20

    background: Rectangle {
        color: Theme.surfaceContainerHigh
        radius: 28
    }

    // An id inside makes this item immediate; on a template without a style there is no
    // default item whose creation deferring would save.
    contentItem: ColumnLayout { // qmllint disable deferred-property-id
        spacing: 16

        DisplayText {
            Layout.fillWidth: true
            visible: dialog.title !== ""
            text: dialog.title
            size: 22
        }
        ColumnLayout {
            id: body
            Layout.fillWidth: true
            spacing: 12
        }
        RowLayout {
            id: buttonRow
            Layout.alignment: Qt.AlignRight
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
