import QtQuick
import QtQuick.Layouts
import Veltora

// The score ring with the service's verdict, the count and what to do about the wrong answers.
AppCard {
    id: card

    required property ResultScreenState screen

    RowLayout {
        Layout.fillWidth: true
        spacing: 20

        ScoreRing {
            objectName: "scoreRing"
            Layout.alignment: Qt.AlignVCenter
            percentage: card.screen.percentage
            passed: card.screen.passed
            size: Breakpoints.isWide(Window.width) ? 128 : 108
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 8

            Pill {
                label: card.screen.passed ? "Voldoende" : "Onvoldoende"
                color: card.screen.passed ? Theme.success : Theme.danger
                background: card.screen.passed ? Theme.successSoft : Theme.dangerSoft
            }
            DisplayText {
                Layout.fillWidth: true
                text: card.screen.scoreLine
                size: 21
            }
            BodyText {
                Layout.fillWidth: true
                text: card.screen.sentence
                color: Theme.inkMuted
            }
        }
    }
}
