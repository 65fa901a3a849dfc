import QtQuick
import Veltora
import QtQuick.Templates as T

// Ordinary text in Inter: only size, weight, colour and line height vary. Plain text unless a
// caller asks for markup: names and texts from the service are shown as they are.
T.Label {
    property real size: 14
    property int weight: 400
    // The line height as a multiple of the font size; 0 keeps the font's own line spacing.
    // Fixed, because Qt's proportional height multiplies the font's line spacing instead.
    property real lineHeightFactor: 0

    color: Theme.ink
    font: Theme.body(size, weight, Theme.textScale)
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    lineHeightMode: lineHeightFactor > 0 ? Text.FixedHeight : Text.ProportionalHeight
    lineHeight: lineHeightFactor > 0 ? size * Theme.textScale * lineHeightFactor : 1
}
