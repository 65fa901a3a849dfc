import QtQuick
import Veltora
import QtQuick.Controls
import QtQuick.Layouts

// Draws every dialog that Dialogs opens, modal and centred. Escape, a click beside the dialog
// and closeAll() dismiss it, which answers -1.
Item {
    id: host

    Connections {
        target: Dialogs
        function onOpened(dialogId, spec) {
            dialog.createObject(host, { dialogId: dialogId, spec: spec })
        }
    }

    Component {
        id: dialog

        Dialog {
            id: popup
            objectName: "dialog"

            required property int dialogId
            required property var spec
            property bool answered: false

            function answer(button) {
                if (answered)
                    return
                answered = true
                Dialogs.answer(dialogId, button)
                close()
            }

            function toneColor(tone) {
                return tone === Dialogs.Danger ? "#D23F32" : tone === Dialogs.Warning ? "#C97F13" : "#0792AB"
            }

            parent: Overlay.overlay
            anchors.centerIn: parent
            width: Math.min(460, parent.width - 32)
            modal: true
            focus: true
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            padding: 24
            visible: true
            Accessible.role: Accessible.Dialog
            Accessible.name: spec.title

            background: Rectangle {
                color: "white"
                radius: 20
            }

            header: Label {
                text: popup.spec.title
                visible: text.length > 0
                padding: 24
                bottomPadding: 0
                color: "#151829"
                font.pixelSize: 20
                font.weight: 700
                wrapMode: Text.Wrap
            }

            contentItem: Label {
                text: popup.spec.text
                color: "#4B5068"
                font.pixelSize: 15
                lineHeight: 1.4
                wrapMode: Text.Wrap
            }

            footer: RowLayout {
                spacing: 8

                Item { Layout.fillWidth: true }

                Repeater {
                    model: popup.spec.buttons

                    Button {
                        id: button

                        required property int index
                        required property string modelData
                        readonly property bool emphasized: index === popup.spec.emphasized

                        Layout.bottomMargin: 20
                        Layout.rightMargin: index === popup.spec.buttons.length - 1 ? 20 : 0
                        text: modelData
                        Accessible.name: modelData
                        font.pixelSize: 14
                        font.weight: 600
                        onClicked: popup.answer(index)

                        contentItem: Label {
                            text: button.text
                            font: button.font
                            color: button.emphasized ? "white" : "#05677A"
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        background: Rectangle {
                            implicitHeight: 44
                            implicitWidth: 88
                            radius: 14
                            color: button.emphasized ? popup.toneColor(popup.spec.tone)
                                                     : button.hovered ? "#E3F6FA" : "transparent"
                            border.width: button.visualFocus ? 2 : 0
                            border.color: "#05677A"
                        }
                    }
                }
            }

            onClosed: {
                answer(-1)
                destroy()
            }

            Connections {
                target: Dialogs
                function onClosed(closedId) {
                    if (closedId === popup.dialogId) {
                        popup.answered = true
                        popup.close()
                    }
                }
            }
        }
    }
}
