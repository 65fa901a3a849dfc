import QtQuick
import QtQuick.Layouts
import Veltora

// The summary beside the choices on large windows, with the start button.
AppCard {
    id: card

    required property SetupScreenState setup

    spacing: 10

    DisplayText {
        Layout.fillWidth: true
        text: card.setup.exam ? "Proefexamen" : "Oefening"
        size: 20
    }
    BodyText {
        objectName: "summaryText"
        Layout.fillWidth: true
        text: card.setup.summaryText
        size: 15
        weight: 600
        color: Theme.inkMuted
    }
    BodyText {
        Layout.fillWidth: true
        text: card.setup.exam ? "Je ziet je uitslag en de goede antwoorden na het inleveren."
                              : "Na elke vraag zie je direct of je antwoord goed is, met uitleg."
        size: 12
        color: Theme.inkFaint
    }
    SetupStartButton {
        Layout.fillWidth: true
        Layout.topMargin: 6
        setup: card.setup
    }
}
