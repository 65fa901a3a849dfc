import QtQuick
import QtQuick.Layouts
import Veltora

// The score per main subject, weakest first, with where the most is to be gained and a way to
// practise it.
AppCard {
    id: card

    required property ResultScreenState screen

    function escaped(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }

    SectionTitle {
        Layout.fillWidth: true
        title: "Per onderwerp"
        trailing: "zwakste eerst"
    }

    BodyText {
        Layout.fillWidth: true
        visible: card.screen.subjects.length === 0
        text: "Geen onderwerpen."
        color: Theme.inkFaint
    }

    Repeater {
        model: card.screen.subjects

        SubjectResultTile {
            required property var modelData

            Layout.fillWidth: true
            subject: modelData
        }
    }

    Rectangle {
        objectName: "weakestHint"
        Layout.fillWidth: true
        Layout.topMargin: 4
        visible: card.screen.hasHint
        implicitHeight: hint.implicitHeight + 28
        radius: 14
        color: Theme.pageBackground

        BodyText {
            id: hint
            anchors.fill: parent
            anchors.margins: 14
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.StyledText
            color: Theme.inkMuted
            text: "Je grootste winst zit bij <b><font color=\"" + Theme.ink + "\">"
                  + card.escaped(card.screen.hintName) + "</font></b>"
                  + card.escaped(card.screen.hintRest)
            Accessible.name: card.screen.hint
        }
    }
    // Practise that subject in one step; only while the account still has the course.
    OutlinedButton {
        objectName: "practiseWeakest"
        Layout.alignment: Qt.AlignLeft
        Layout.maximumWidth: card.availableWidth
        visible: card.screen.hasHint && card.screen.practice.available
        text: card.screen.practice.label
        iconName: "play_arrow"
        onClicked: card.screen.practice.open()
    }
}
