import QtQuick
import Veltora
import QtQuick.Layouts

// Back, the overview (below the large breakpoint), and on to the next question or to the end.
Rectangle {
    id: bar

    required property QuizScreenState quiz
    property bool large: false
    readonly property bool last: quiz._index + 1 >= quiz.count
    // With large text in a narrow window the buttons do not fit side by side with their labels:
    // the overview button then shows its icon alone, and keeps its name for the screen reader.
    readonly property bool compact: !large
        && previousRing.implicitWidth + overviewLabel.advanceWidth + overviewButton.iconSize + overviewButton.spacing
           + overviewButton.leftPadding + overviewButton.rightPadding + 2 * row.spacing
           + Math.max(nextButton.implicitWidth, finishButton.implicitWidth) > row.width

    signal overviewRequested()

    color: Theme.surface
    implicitHeight: row.implicitHeight + 24
    // A bar that stays while the page scrolls beneath it, as the title bar does.
    Accessible.role: Accessible.ToolBar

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
            id: previousRing
            implicitWidth: 48
            implicitHeight: 48
            radius: 24
            color: "transparent"
            border.color: Theme.outline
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
            id: overviewButton
            objectName: "overviewButton"
            visible: !bar.large
            Layout.fillWidth: true
            text: bar.compact ? "" : overviewLabel.text
            iconName: "grid_view"
            Accessible.name: overviewLabel.text
            onClicked: bar.overviewRequested()

            TextMetrics {
                id: overviewLabel
                text: "Alle vragen"
                font: overviewButton.font
            }
        }
        FilledButton {
            id: finishButton
            objectName: "finishButton"
            visible: bar.last
            text: bar.quiz.isRepractice ? "Klaar" : "Afronden"
            enabled: !bar.quiz._submitting
            onClicked: bar.quiz.finish()
        }
        FilledButton {
            id: nextButton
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
