// Its components are built by a Loader or a view in a context of their own, which Qt 6.4
// refuses for bound components; qmllint then cannot see the ids they read from this file.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Veltora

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

        AppDialog {
            id: popup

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

            objectName: "dialog"
            title: spec.title
            visible: true

            BodyText {
                objectName: "dialogText"
                Layout.fillWidth: true
                text: popup.spec.text
                color: Theme.inkMuted
            }

            buttons: Repeater {
                model: popup.spec.buttons

                Loader {
                    id: slot

                    required property int index
                    required property string modelData

                    sourceComponent: slot.index === popup.spec.emphasized ? filled : flat

                    Component {
                        id: filled
                        FilledButton {
                            objectName: "dialogButton" + slot.index
                            text: slot.modelData
                            tone: popup.spec.tone === 2 ? Theme.danger
                                                        : popup.spec.tone === 1 ? Theme.warning : Theme.accent
                            onClicked: popup.answer(slot.index)
                        }
                    }
                    Component {
                        id: flat
                        FlatButton {
                            objectName: "dialogButton" + slot.index
                            text: slot.modelData
                            tone: slot.index === popup.spec.warning ? Theme.danger : Theme.accentDark
                            onClicked: popup.answer(slot.index)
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
