import QtQuick
import Veltora
import QtQuick.Layouts

// The heading at the top of a page, with an optional line below it.
ColumnLayout {
    property string title
    property string subtitle

    spacing: 4

    DisplayText {
        Layout.fillWidth: true
        text: parent.title
        size: Breakpoints.isWide(Window.width) ? 28 : 25
        horizontalAlignment: Text.AlignLeft
    }
    BodyText {
        Layout.fillWidth: true
        visible: parent.subtitle !== ""
        text: parent.subtitle
        size: 13
        color: Theme.inkFaint
    }
}
