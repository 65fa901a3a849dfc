import QtQuick
import Veltora

// One question in the overview: its number, coloured by whether it is current, right, wrong,
// answered or still open, with a small flag in the corner when the student marked it.
Pressable {
    id: control

    required property int number
    required property int look
    required property bool flagged

    readonly property var colours: {
        switch (look) {
        case QuizScreenState.CellCurrent:
            return { fill: Theme.accent, border: Theme.accent, text: Theme.onAccent };
        case QuizScreenState.CellRight:
            return { fill: Theme.successSoft, border: Theme.success, text: Theme.success };
        case QuizScreenState.CellWrong:
            return { fill: Theme.dangerSoft, border: Theme.danger, text: Theme.danger };
        case QuizScreenState.CellAnswered:
            return { fill: Theme.accentSoft, border: Theme.accentSoft, text: Theme.accentDark };
        default:
            return { fill: Theme.surface, border: Theme.outline, text: Theme.inkMuted };
        }
    }

    implicitWidth: 40
    implicitHeight: 40
    text: String(number)
    // The colours say where each question stands; a screen reader says it in words.
    Accessible.name: "Vraag " + number
    Accessible.description: {
        const parts = [];
        switch (look) {
        case QuizScreenState.CellCurrent: parts.push("huidige vraag"); break;
        case QuizScreenState.CellRight: parts.push("goed"); break;
        case QuizScreenState.CellWrong: parts.push("fout"); break;
        case QuizScreenState.CellAnswered: parts.push("beantwoord"); break;
        default: parts.push("open"); break;
        }
        if (flagged)
            parts.push("gemarkeerd");
        return parts.join(", ");
    }

    background: Rectangle {
        radius: 10
        color: control.colours.fill
        border.color: control.visualFocus ? Theme.accentDark : control.colours.border
        border.width: control.visualFocus ? 2 : 1.5
    }
    contentItem: Text {
        text: control.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font: Theme.body(14, 700, Theme.textScale)
        color: control.colours.text
        Accessible.ignored: true
    }

    QuizFlagBadge {
        objectName: "flagBadge"
        visible: control.flagged
        x: control.width - width + 5
        y: -5
    }
}
