import QtQuick
import Veltora
import QtQuick.Layouts

// The heading inside a card, with optional small text at the right end.
RowLayout {
    property string title
    property string trailing

    spacing: 12

    DisplayText {
        Layout.fillWidth: true
        text: parent.title
        size: 16
    }
    BodyText {
        visible: parent.trailing !== ""
        text: parent.trailing
        size: 12
        color: Theme.inkFaint
        wrapMode: Text.NoWrap
    }
}
