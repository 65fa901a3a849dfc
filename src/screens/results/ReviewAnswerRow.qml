import QtQuick
import QtQuick.Layouts
import Veltora

// One answer option in the review, coloured by whether it is right and whether it was chosen.
Rectangle {
    id: row

    property string letter
    property string text
    property bool isCorrectOption
    property bool isGiven

    readonly property bool wrongChoice: isGiven && !isCorrectOption
    readonly property color tone: isCorrectOption ? Theme.success
                                                  : wrongChoice ? Theme.danger : Theme.inkFaint

    implicitHeight: content.implicitHeight + 24
    radius: 14
    border.width: 1
    border.color: isCorrectOption ? Theme.success : wrongChoice ? Theme.danger : Theme.border
    color: isCorrectOption ? Theme.successSoft : wrongChoice ? Theme.dangerSoft : "transparent"

    // The letter, the text and the marker (tick or cross, "jouw antwoord") in a row; the marker
    // goes under the text when beside it the text would have to break a word (large text on a
    // narrow window).
    GridLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        columnSpacing: 12
        rowSpacing: 6

        readonly property bool markerBelow: marker.visible
                                            && width - letter.implicitWidth - marker.implicitWidth
                                               - 2 * columnSpacing
                                               < WidgetRules.widestWord(row.text, answer.font)

        BodyText {
            id: letter
            Layout.row: 0
            Layout.column: 0
            Layout.alignment: Qt.AlignTop
            text: row.letter
            weight: 700
            color: row.tone
            wrapMode: Text.NoWrap
        }
        HtmlText {
            id: answer
            Layout.row: 0
            Layout.column: 1
            Layout.fillWidth: true
            text: row.text
            font: Theme.body(14.5, 400, Theme.textScale)
            color: row.isCorrectOption || row.wrongChoice ? Theme.ink : Theme.inkMuted
        }
        RowLayout {
            id: marker
            visible: row.isCorrectOption || row.isGiven
            Layout.row: content.markerBelow ? 1 : 0
            Layout.column: content.markerBelow ? 1 : 2
            spacing: 12

            AppIcon {
                visible: row.isCorrectOption || row.wrongChoice
                name: row.isCorrectOption ? "check" : "close"
                size: 20
                color: row.tone
            }
            BodyText {
                visible: row.isGiven
                text: "jouw antwoord"
                size: 12
                color: Theme.inkFaint
                wrapMode: Text.NoWrap
            }
        }
    }
}
