import QtQuick
import Veltora

// A text button.
ButtonBase {
    tone: Theme.accentDark
    foreground: tone
    fontSize: 14
    minimumHeight: 40
    leftPadding: 12
    rightPadding: 12
    radius: 20
}
