import QtQuick
import Veltora
import QtQuick.Layouts

// Back, the overview (below the large breakpoint), and on to the next question or to the end.
Rectangle {
    id: bar

    required property QuizScreenState quiz
    property bool large: false
    readonly property bool last: quiz._index + 1 >= quiz.count

    signal overviewRequested()

    color: Theme.surface
    implicitHeight: row.implicitHeight + 24

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 1
        color: Theme.hairline
    }

    RowLayout {
        id: row
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(bar.width, bar.large ? 1280 : bar.width) - 32
        spacing: 12

        Rectangle {
            implicitWidth: 48
            implicitHeight: 48
            radius: 24
            color: "transparent"
            border.color: Theme.border
            border.width: 1.5

            IconButton {
                objectName: "previousButton"
                anchors.centerIn: parent
                iconName: "chevron_left"
                tooltip: "Vorige vraag"
                color: Theme.ink
                enabled: bar.quiz._index > 0
                onClicked: bar.quiz._go(bar.quiz._index - 1)
            }
        }
        Item {
            visible: bar.large
            Layout.fillWidth: true
        }
        OutlinedButton {
            objectName: "overviewButton"
            visible: !bar.large
            Layout.fillWidth: true
            text: "Alle vragen"
            iconName: "grid_view"
            onClicked: bar.overviewRequested()
        }
        FilledButton {
            objectName: "finishButton"
            visible: bar.last
            text: bar.quiz.isRepractice ? "Klaar" : "Afronden"
            enabled: !bar.quiz._submitting
            onClicked: bar.quiz.finish()
        }
        FilledButton {
            objectName: "nextButton"
            visible: !bar.last
            text: "Volgende"
            iconName: "chevron_right"
            // The chevron follows the label.
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true
            onClicked: bar.quiz._go(bar.quiz._index + 1)
        }
    }
}
