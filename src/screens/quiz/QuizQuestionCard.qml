pragma ComponentBehavior: Bound

import QtQuick
import Veltora
import QtQuick.Layouts

// The current question: its subjects, its text, its picture, the options and, once the question
// is locked, the feedback. Choosing never scrolls or moves on; the student does that.
AppCard {
    id: card

    required property QuizScreenState quiz
    property bool wide: false
    readonly property var question: quiz._q

    signal zoomRequested(string source)

    padding: wide ? 28 : 18
    spacing: 16

    // The subjects beside the flag, laid out by hand: the crumb wraps at the width it gets, and
    // a row layout that asked it for its height while giving it that width loops at large
    // text sizes.
    Item {
        Layout.fillWidth: true
        implicitHeight: Math.max(crumb.implicitHeight, flag.implicitHeight - 8)

        SubjectCrumb {
            id: crumb
            width: parent.width - flag.width
            mainSubject: card.question.mainSubjectName
            subject: card.question.subjectName
        }
        QuizFlagButton {
            id: flag
            objectName: "flagButton"
            anchors.right: parent.right
            anchors.rightMargin: -8
            y: -8
            flagged: card.quiz.currentFlagged
            onClicked: card.quiz.toggleFlag()
        }
    }
    HtmlText {
        Layout.fillWidth: true
        text: card.question.text
        font: Theme.display(card.wide ? 21 : 18.5, 600, Theme.textScale)
        color: Theme.ink
    }
    QuizPicture {
        Layout.fillWidth: true
        Layout.preferredHeight: implicitHeight
        source: card.question.imageUrl
        onClicked: card.zoomRequested(source)
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 10

        Repeater {
            model: card.quiz.options

            QuizOption {
                required property int index
                objectName: "option" + index
                Layout.fillWidth: true
                locked: card.quiz.locked
                fades: !card.quiz.turning
                onClicked: card.quiz._choose(index)
            }
        }
    }
    QuizFeedback {
        Layout.fillWidth: true
        visible: card.quiz.locked
        correct: card.quiz.currentCorrect
        feedback: card.question.feedback
        hasFeedback: card.question.hasFeedback
    }
}
