import QtQuick
import Veltora

// Opens the brand's order page; filled or outlined. Always enabled.
ButtonBase {
    id: control

    property string label: "Bestel " + BrandInfo.name
    property bool filled: false

    text: label
    iconName: "shopping_cart"
    iconSize: 19
    tone: filled ? Theme.accent : Theme.ink
    fill: filled ? Theme.accent : Theme.surface
    foreground: filled ? Theme.onAccent : Theme.ink
    outlineColor: filled ? "transparent" : Theme.outline
    outlineWidth: filled ? 0 : 1.5
    onClicked: BrandInfo.openOrderPage(control)
}
