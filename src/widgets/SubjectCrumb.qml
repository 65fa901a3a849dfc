import QtQuick
import QtQuick.Templates as T
import Veltora

// The main subject and subject of a question, above it. Without any name it takes no space.
Item {
    id: root

    property string mainSubject
    property string subject

    readonly property var names: WidgetRules.crumbNames(mainSubject, subject)

    visible: names.length > 0
    implicitWidth: names.length > 0 ? measure.implicitWidth + 12 : 0
    implicitHeight: names.length > 0 ? text.implicitHeight : 0

    Rectangle {
        width: 3
        height: parent.height
        radius: 1.5
        color: Theme.accent
        opacity: 0.55
    }
    // The unwrapped width, measured apart: the wrapping label's own implicit width changes
    // while it lays itself out at a new width, which loops when the names change later.
    T.Label {
        id: measure
        visible: false
        font: text.font
        textFormat: Text.RichText
        text: text.text
        Accessible.ignored: true
    }
    T.Label {
        id: text
        x: 12
        width: parent.width - 12
        font: Theme.body(12, 500, Theme.textScale)
        color: Theme.inkFaint
        wrapMode: Text.Wrap
        textFormat: Text.RichText
        text: WidgetRules.crumbRichText(root.names, Theme.inkMuted, Theme.inkFaint)
        Accessible.name: root.names.join(" › ")
    }
}
