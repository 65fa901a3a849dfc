// Its components are built by a Loader or a view in a context of their own, which Qt 6.4
// refuses for bound components; qmllint then cannot see the ids they read from this file.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Veltora

// One question of the review: its number in the full list, the verdict, the question, the
// picture, every option marked by right and chosen, and the explanation.
PageBody {
    id: root

    required property int number
    required property string questionText
    required property string pillLabel
    required property string pillTone
    required property string mainSubjectName
    required property string subjectName
    required property string imageUrl
    required property string feedback
    required property var answers

    // Rows built for options; grows to the most options this card has shown.
    property int rowSlots: 0

    function keepRowsFor(count) {
        if (count > rowSlots)
            rowSlots = count
    }

    onAnswersChanged: keepRowsFor(answers.length)
    Component.onCompleted: keepRowsFor(answers.length)

    maxWidth: 820
    leftPadding: 16
    rightPadding: 16
    topPadding: 14
    bottomPadding: 0

    AppCard {
        Layout.fillWidth: true
        spacing: 14

        RowLayout {
            Layout.fillWidth: true

            BodyText {
                Layout.fillWidth: true
                text: "Vraag " + root.number
                size: 13
                weight: 700
            }
            Pill {
                label: root.pillLabel
                color: Theme[root.pillTone]
                background: Theme[root.pillTone + "Soft"]
            }
        }

        SubjectCrumb {
            Layout.fillWidth: true
            mainSubject: root.mainSubjectName
            subject: root.subjectName
        }

        HtmlText {
            Layout.fillWidth: true
            text: root.questionText
            font: Theme.display(17, 600, Theme.textScale)
            color: Theme.ink
        }

        ReviewImage {
            Layout.fillWidth: true
            url: root.imageUrl
        }

        // Counted, not handed the list itself, and never fewer than the card has shown: a card
        // refilled for another question keeps its rows, hides those it does not need, and only
        // texts and colours change.
        Repeater {
            model: root.rowSlots

            ReviewAnswerRow {
                id: row

                required property int index
                readonly property var option: root.answers[row.index] ?? {}

                Layout.fillWidth: true
                visible: row.index < root.answers.length
                letter: option.letter ?? ""
                text: option.text ?? ""
                isCorrectOption: option.isCorrectOption ?? false
                isGiven: option.isGiven ?? false
            }
        }

        Rectangle {
            Layout.fillWidth: true
            visible: root.feedback !== ""
            implicitHeight: explanation.implicitHeight + 28
            radius: 14
            color: Theme.pageBackground

            ColumnLayout {
                id: explanation
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 14
                spacing: 6

                BodyText {
                    text: "Uitleg"
                    size: 13
                    weight: 700
                }
                HtmlText {
                    Layout.fillWidth: true
                    text: root.feedback
                    font: Theme.body(14, 400, Theme.textScale)
                    color: Theme.inkMuted
                    lineHeightMode: Text.FixedHeight
                    lineHeight: font.pixelSize * 1.55
                }
            }
        }
    }
}
