import QtQuick
import Veltora
import QtQuick.Layouts

// One answer option: its letter in a round badge, the answer's text and, once judged, a check
// mark or a cross. The colours follow the option's state and change over 150 ms, unless the
// option is filled for another question (fades off). A locked question's options take no taps.
ChoiceButton {
    id: control

    required property string letter
    required property string answerText
    required property int optionState
    required chosen
    property bool locked: false
    property bool fades: true

    readonly property var look: {
        switch (optionState) {
        case QuizScreenState.OptionSelected:
            return { border: Theme.accent, fill: Theme.accentSoft, badge: Theme.accent,
                     letter: Theme.onAccent, icon: "", opacity: 1 };
        case QuizScreenState.OptionCorrect:
            return { border: Theme.success, fill: Theme.successSoft, badge: Theme.success,
                     letter: Theme.onAccent, icon: "check", opacity: 1 };
        case QuizScreenState.OptionWrong:
            return { border: Theme.danger, fill: Theme.dangerSoft, badge: Theme.danger,
                     letter: Theme.onAccent, icon: "close", opacity: 1 };
        case QuizScreenState.OptionDimmed:
            return { border: Theme.hairline, fill: Theme.surface, badge: Theme.hairline,
                     letter: Theme.inkFaint, icon: "", opacity: 0.6 };
        default:
            return { border: Theme.outline, fill: Theme.surface, badge: Theme.pageBackground,
                     letter: Theme.inkMuted, icon: "", opacity: 1 };
        }
    }

    enabled: !locked
    hoverEnabled: true
    implicitWidth: 200
    implicitHeight: Math.max(56, row.implicitHeight + 24)
    opacity: look.opacity
    Behavior on opacity { enabled: control.fades; NumberAnimation { duration: 150 } }

    // A screen reader hears which answer is given, in every mode, and once judged which answer
    // is right: the colours alone do not say it.
    Accessible.name: letter + ". " + ScreenReader.plainText(answerText)
    Accessible.description: {
        switch (optionState) {
        case QuizScreenState.OptionCorrect:
            return chosen ? "Jouw antwoord, het juiste antwoord" : "Het juiste antwoord";
        case QuizScreenState.OptionWrong:
            return "Jouw antwoord, fout";
        default:
            return "";
        }
    }

    background: Rectangle {
        radius: 14
        color: control.look.fill
        border.color: control.visualFocus ? Theme.accent : control.look.border
        border.width: control.visualFocus ? 2 : 1.5
        Behavior on color { enabled: control.fades; ColorAnimation { duration: 150 } }
        Behavior on border.color { enabled: control.fades; ColorAnimation { duration: 150 } }

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.ink
            opacity: control.enabled && control.hovered ? 0.03 : 0
        }
    }

    // An id inside makes this item immediate; on a template without a style there is no
    // default item whose creation deferring would save.
    contentItem: Item { // qmllint disable deferred-property-id
        RowLayout {
            id: row
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 12
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12

            Rectangle {
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: 32
                implicitHeight: 32
                radius: 16
                color: control.look.badge
                Behavior on color { enabled: control.fades; ColorAnimation { duration: 150 } }

                Text {
                    anchors.centerIn: parent
                    text: control.letter
                    font: Theme.body(control.letter.length > 1 ? 12 : 14, 700, Theme.textScale)
                    color: control.look.letter
                    Accessible.ignored: true
                    Behavior on color { enabled: control.fades; ColorAnimation { duration: 150 } }
                }
            }
            HtmlText {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: control.answerText
                font: Theme.body(15, 400, Theme.textScale)
                color: Theme.ink
            }
            AppIcon {
                Layout.alignment: Qt.AlignVCenter
                visible: control.look.icon !== ""
                name: control.look.icon
                size: 22
                color: control.look.border
            }
        }
    }
}
