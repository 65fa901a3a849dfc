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
    Accessible.checkable: true
    Accessible.checked: flagged
}
