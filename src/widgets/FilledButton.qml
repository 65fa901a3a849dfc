import QtQuick
import Veltora

// The one main action of a view.
ButtonBase {
    fill: enabled ? tone : Qt.rgba(Theme.ink.r, Theme.ink.g, Theme.ink.b, 0.12)
    foreground: Theme.onAccent
}
