import QtQuick
import Veltora
import QtQuick.Layouts

// The heading inside a card, with optional small text at the right end, or under the heading
// when the two do not fit side by side (large text in a narrow window).
GridLayout {
    id: root

    property string title
    property string trailing

    // Side by side when they fit. A layout around it asks for the width side by side whatever
    // the columns, or its answer would change the width it decides by.
    readonly property real widthSideBySide: heading.implicitWidth
                                            + (trailing === "" ? 0 : columnSpacing + side.implicitWidth)
    Layout.preferredWidth: widthSideBySide
    columns: widthSideBySide <= width ? 2 : 1
    columnSpacing: 12
    rowSpacing: 2

    DisplayText {
        id: heading
        Layout.fillWidth: true
        text: root.title
        size: 16
    }
    BodyText {
        id: side
        visible: root.trailing !== ""
        text: root.trailing
        size: 12
        color: Theme.inkFaint
        wrapMode: Text.NoWrap
    }
}
