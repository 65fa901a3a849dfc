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
            visible: root.mainSubjectName !== "" || root.subjectName !== ""
            mainSubject: root.mainSubjectName
            subject: root.subjectName
        }

        HtmlText {
            Layout.fillWidth: true
            text: root.questionText
            font: Theme.display(17, 600)
            color: Theme.ink
        }

        ReviewImage {
            Layout.fillWidth: true
            url: root.imageUrl
        }

        Repeater {
            model: root.answers

            ReviewAnswerRow {
                required property var modelData

                Layout.fillWidth: true
                letter: modelData.letter
                text: modelData.text
                isCorrectOption: modelData.isCorrectOption
                isGiven: modelData.isGiven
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
                    font: Theme.body(14)
                    color: Theme.inkMuted
                    lineHeight: 1.55
                }
            }
        }
    }
}
