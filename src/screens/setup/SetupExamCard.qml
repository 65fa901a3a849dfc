pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Veltora

// The mock exam: which main subject (when one must be picked) and the timer.
AppCard {
    id: card

    required property SetupScreenState setup

    SectionTitle {
        Layout.fillWidth: true
        title: card.setup.needsMainPick ? "Welk examen?" : "Proefexamen"
    }

    Repeater {
        model: card.setup.needsMainPick ? card.setup.mainSubjects : []

        SetupExamPickTile {
            Layout.fillWidth: true
            setup: card.setup
        }
    }

    BodyText {
        Layout.fillWidth: true
        visible: !card.setup.needsMainPick
        text: "Het examen gaat over alle onderwerpen (%1).".arg(card.setup.mainSubjectCount)
        color: Theme.inkMuted
    }

    AppDivider {
        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            BodyText {
                Layout.fillWidth: true
                text: "Met timer"
                weight: 600
            }
            BodyText {
                Layout.fillWidth: true
                text: "%1 seconden per vraag, zoals op het examen"
                      // Qt 6.4's qmllint knows no 64-bit integer type, which this property of the state has.
                      .arg(card.setup.maxSecondsPerQuestion) // qmllint disable type
                size: 12
                color: Theme.inkFaint
            }
        }
        AppSwitch {
            objectName: "timerSwitch"
            Accessible.name: "Met timer"
            checked: card.setup.withTimer
            onToggled: card.setup.setWithTimer(checked)
        }
    }
}
