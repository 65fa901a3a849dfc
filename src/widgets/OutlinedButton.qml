import QtQuick
import Veltora

// A secondary action.
ButtonBase {
    tone: Theme.ink
    fill: Theme.surface
    foreground: tone
    outlineColor: Theme.outline
    outlineWidth: 1.5
}
