import QtQuick
import QtQuick.Templates as T
import Veltora

// Text that goes through the HTML renderer only when it holds markup or an entity; plain text
// otherwise. Wraps; no scrolling of its own.
T.Label {
    id: root

    readonly property bool rich: WidgetRules.needsRichText(text)

    font: Theme.body(15, 400, Theme.textScale)
    color: Theme.ink
    wrapMode: Text.Wrap
    textFormat: rich ? Text.RichText : Text.PlainText
    Accessible.name: rich ? WidgetRules.plainText(text) : text
}
