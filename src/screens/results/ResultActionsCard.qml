import QtQuick
import QtQuick.Layouts
import Veltora

// What to do next: review the answers, practise the wrong ones again, or go back.
AppCard {
    id: card

    required property ResultScreenState screen

    FilledButton {
        Layout.fillWidth: true
        text: "Bekijk de antwoorden"
        iconName: "assignment"
        onClicked: card.screen.openReview()
    }
    OutlinedButton {
        Layout.fillWidth: true
        visible: card.screen.canRedo
        text: "Oefen de foute vragen opnieuw"
        iconName: "replay"
        busy: card.screen.redoing
        onClicked: card.screen.redo()
    }
    FlatButton {
        Layout.fillWidth: true
        text: "Terug"
        onClicked: card.screen.back()
    }
}
