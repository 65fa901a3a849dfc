import QtQuick
import Veltora
import QtQuick.Templates as T

// Headings, titles and large numbers in the display face.
T.Label {
    property real size: 16
    property int weight: 700

    color: Theme.ink
    font: Theme.display(size, weight, Theme.textScale)
    textFormat: Text.PlainText
    lineHeightMode: Text.FixedHeight
    lineHeight: Math.round(size * Theme.textScale * Theme.displayLineHeight)
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.Wrap
}
