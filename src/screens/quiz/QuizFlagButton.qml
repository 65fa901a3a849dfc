import QtQuick
import Veltora

// Marks the current question to look at again. Its tooltip, and so its accessible name, says
// what a press will do.
IconButton {
    id: control

    required property bool flagged

    iconName: flagged ? "flag_fill" : "flag"
    tooltip: flagged ? "Markering weghalen" : "Markeer deze vraag"
    color: flagged ? Theme.warning : Theme.inkMuted
    // A toggle from the first moment: checkable, and checked while the question is marked. The
    // quiz decides the mark; a tap only asks for it, and the state follows the quiz again.
    checkable: true
    // A toggle keeps its name; its state says whether the question is marked.
    Accessible.name: "Markeer deze vraag"
    checked: flagged
    onClicked: checked = Qt.binding(() => control.flagged)
}
