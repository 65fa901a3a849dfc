import QtQuick
import Veltora

// The heading inside a card, with optional small text at the right end, or under the heading
// when the two do not fit side by side (large text in a narrow window). Placed by hand: a grid
// whose columns follow its own width kept the height of the other arrangement, and the text
// under the heading lay over what follows.
Item {
    id: root

    property string title
    property string trailing

    readonly property bool hasTrailing: trailing !== ""
    // The width side by side, asked for whatever the arrangement, so that the answer does not
    // change the width it is decided by.
    readonly property real widthSideBySide: heading.implicitWidth
                                            + (hasTrailing ? spacing + side.implicitWidth : 0)
    readonly property bool sideBySide: widthSideBySide <= width
    readonly property real spacing: 12

    implicitWidth: widthSideBySide
    implicitHeight: sideBySide ? Math.max(heading.height, hasTrailing ? side.height : 0)
                               : heading.height + (hasTrailing ? 2 + side.height : 0)

    DisplayText {
        id: heading
        width: root.sideBySide && root.hasTrailing ? root.width - root.spacing - side.width
                                                   : root.width
        y: root.sideBySide ? (root.implicitHeight - height) / 2 : 0
        text: root.title
        size: 16
    }
    BodyText {
        id: side
        visible: root.hasTrailing
        x: root.sideBySide ? root.width - width : 0
        y: root.sideBySide ? (root.implicitHeight - height) / 2 : heading.height + 2
        text: root.trailing
        size: 12
        color: Theme.inkFaint
        wrapMode: Text.NoWrap
    }
}
