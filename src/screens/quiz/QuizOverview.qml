pragma ComponentBehavior: Bound

import QtQuick
import Veltora
import QtQuick.Layouts

// All questions at a glance: a grid of numbered cells, a legend, a jump to the first open
// question, a jump to the next flagged one and the finishing button. `controlTapped` follows each
// control's work (before finishing), so a sheet can close itself.
ColumnLayout {
    id: overview

    required property QuizScreenState quiz
    signal controlTapped()

    spacing: 12

    DisplayText {
        Layout.fillWidth: true
        text: "Alle vragen"
        size: 20
        Accessible.name: text
    }
    BodyText {
        Layout.fillWidth: true
        Layout.topMargin: -8
        text: overview.quiz._answeredCount + " van " + overview.quiz.count + " beantwoord"
        size: 13
        color: Theme.inkFaint
        Accessible.name: text
    }
    Flow {
        Layout.fillWidth: true
        spacing: 8

        Repeater {
            model: overview.quiz.cells

            QuizGridCell {
                required property int index
                objectName: "cell" + index
                onClicked: {
                    overview.quiz._go(index);
                    overview.controlTapped();
                }
            }
        }
    }
    Flow {
        Layout.fillWidth: true
        Layout.topMargin: 4
        spacing: 14

        Repeater {
            model: overview.quiz._showAnswers
                   ? [["Huidige", Theme.accent], ["Goed", Theme.success], ["Fout", Theme.danger],
                      ["Nog te doen", Theme.surface]]
                   : [["Huidige", Theme.accent], ["Beantwoord", Theme.accentSoft],
                      ["Nog te doen", Theme.surface]]

            Row {
                required property var modelData
                spacing: 6

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 12
                    height: 12
                    radius: 6
                    color: parent.modelData[1]
                    border.color: Theme.border
                    border.width: 1
                }
                BodyText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: parent.modelData[0]
                    size: 12
                    color: Theme.inkMuted
                    Accessible.name: text
                }
            }
        }
        Row {
            visible: overview.quiz.flaggedCount > 0
            spacing: 6

            QuizFlagBadge {
                anchors.verticalCenter: parent.verticalCenter
            }
            BodyText {
                anchors.verticalCenter: parent.verticalCenter
                text: "Gemarkeerd"
                size: 12
                color: Theme.inkMuted
                Accessible.name: text
            }
        }
    }
    OutlinedButton {
        Layout.fillWidth: true
        Layout.topMargin: 4
        text: "Eerste open vraag"
        enabled: overview.quiz._answeredCount < overview.quiz.count
        onClicked: {
            overview.quiz._firstOpen();
            overview.controlTapped();
        }
    }
    OutlinedButton {
        objectName: "nextFlagged"
        Layout.fillWidth: true
        visible: overview.quiz.flaggedCount > 0
        text: "Volgende gemarkeerde vraag"
        iconName: "flag"
        onClicked: {
            overview.quiz._nextFlagged();
            overview.controlTapped();
        }
    }
    FilledButton {
        objectName: "overviewFinish"
        Layout.fillWidth: true
        text: overview.quiz.isRepractice ? "Klaar" : "Ronde afronden"
        enabled: !overview.quiz._submitting
        onClicked: {
            overview.controlTapped();
            overview.quiz.finish();
        }
    }
}
