// Its components are built by a Loader or a view in a context of their own, which Qt 6.4
// refuses for bound components; qmllint then cannot see the ids they read from this file.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Veltora

// "Foutenbank": per course the questions of the student's mistakes bank that are due, each
// with a button that starts a round over them; while the bank reads new results, how far it is.
AppCard {
    id: card
    objectName: "bankCard"

    required property BankCardState bank

    visible: bank.shown

    DisplayText {
        Layout.fillWidth: true
        text: "Foutenbank"
        size: 16
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: card.bank.updating
        spacing: 6

        BodyText {
            objectName: "bankProgressText"
            Layout.fillWidth: true
            text: card.bank.progressText
            color: Theme.inkMuted
        }
        AppProgressBar {
            objectName: "bankProgress"
            Layout.fillWidth: true
            value: card.bank.progress
            Accessible.name: card.bank.progressText
        }
    }

    Repeater {
        // Counted rather than the list itself: a row, and the keyboard focus on its button, stays
        // while its texts change (the bank reading results, a round that moved questions on).
        // A new list would make every row anew and drop the focus to the window.
        model: card.bank.rows.length

        RowLayout {
            id: row
            required property int index
            readonly property var modelData: card.bank.rows[index] ?? ({})
            Layout.fillWidth: true
            spacing: 12

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                BodyText {
                    Layout.fillWidth: true
                    text: row.modelData.course
                    weight: 600
                }
                BodyText {
                    Layout.fillWidth: true
                    text: row.modelData.countText
                    size: 13
                    color: Theme.inkFaint
                }
            }
            FilledButton {
                objectName: "bankPractise"
                text: "Oefen"
                // Every course has this button: the description says which course it practises.
                Accessible.description: row.modelData.course
                iconName: "replay"
                busy: card.bank.practising
                onClicked: card.bank.practise(row.index)
            }
        }
    }

    BodyText {
        objectName: "bankEmpty"
        Layout.fillWidth: true
        visible: text !== "" && !card.bank.updating
        text: card.bank.emptyText
        color: Theme.inkFaint
    }
}
