import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Veltora

// A modal sheet rising from the bottom of the window, at most 640 wide. Escape or a click
// beside it closes it, and so does Dialogs.closeAll().
T.Popup {
    id: sheet

    property string title
    // What a screen reader calls the sheet; its title, or a name of its own where the content
    // shows its own heading.
    property string accessibleName: title
    default property alias content: column.data

    parent: T.Overlay.overlay
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    width: parent ? Math.min(parent.width, 640) : 640
    x: parent ? (parent.width - width) / 2 : 0
    // Where the open sheet rests. The close animation writes y and so removes its binding; the
    // sheet binds it again once open, so that each opening ends here and follows the window.
    readonly property real restingY: parent ? parent.height - height : 0
    y: restingY
    height: parent ? Math.min(implicitHeight, parent.height * 0.9) : implicitHeight
    implicitHeight: column.implicitHeight + topPadding + bottomPadding
    topPadding: 12
    leftPadding: 20
    rightPadding: 20
    bottomPadding: 24

    Connections {
        target: Dialogs
        function onCloseAllRequested() { sheet.close() }
    }

    onOpened: {
        y = Qt.binding(() => sheet.restingY);
        // The keyboard goes into the sheet, to its first control, rather than its frame.
        ScreenReader.enterPage(column);
    }

    enter: Transition {
        NumberAnimation { property: "y"; from: sheet.parent ? sheet.parent.height : 0; to: sheet.restingY; duration: 220; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "y"; to: sheet.parent ? sheet.parent.height : 0; duration: 180; easing.type: Easing.InCubic }
    }

    background: Rectangle {
        color: Theme.surfaceContainerLow
        radius: 28
        // Square lower corners: the sheet stands on the window's edge.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.32)
    }

    // An id inside makes this item immediate; on a template without a style there is no
    // default item whose creation deferring would save.
    contentItem: ColumnLayout { // qmllint disable deferred-property-id
        id: column
        spacing: 12
        Accessible.role: Accessible.Dialog
        Accessible.name: sheet.accessibleName

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 4
            width: 32
            height: 4
            radius: 2
            color: Theme.outline
            opacity: 0.4
        }
        DisplayText {
            Layout.fillWidth: true
            visible: sheet.title !== ""
            text: sheet.title
            size: 19
        }
    }
}
