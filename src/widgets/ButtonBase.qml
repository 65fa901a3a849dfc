import QtQuick
import Veltora

// The common shape of the filled, outlined and text buttons: an optional icon before the label,
// and while `busy` a small spinner in place of the icon (or of the label when there is no icon).
Pressable {
    id: control

    property string iconName
    // The colour that carries the button's meaning (background of a filled button, text of the
    // others); each kind has its own default.
    property color tone: Theme.accent
    property color foreground: Theme.onAccent
    property color fill: "transparent"
    property color outlineColor: "transparent"
    property real outlineWidth: 0
    property real radius: 14
    property real fontSize: 15
    property real minimumHeight: 48
    property real iconSize: 18

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(minimumHeight, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 20
    rightPadding: 20
    topPadding: 8
    bottomPadding: 8
    spacing: 8
    font: Theme.body(fontSize, 600, Theme.textScale)

    // Only a disabled button greys out (a busy one stays enabled, see Pressable).
    readonly property color _contentColor: enabled ? foreground
                                                   : Qt.rgba(Theme.ink.r, Theme.ink.g, Theme.ink.b, 0.38)

    // An id inside makes this item immediate; on a template without a style there is no
    // default item whose creation deferring would save.
    contentItem: Item { // qmllint disable deferred-property-id
        // The label's unwrapped width: the wrapped one follows the button's width.
        implicitWidth: (row.children[0].visible ? control.iconSize : 0)
                       + (row.children[0].visible && control.text !== "" ? control.spacing : 0)
                       + (control.text !== "" ? label.implicitWidth : 0)
        implicitHeight: Math.max(row.implicitHeight, 24)

        Row {
            id: row
            anchors.centerIn: parent
            spacing: control.spacing

            Item {
                visible: control.iconName !== "" || (control.busy && control.text === "")
                width: control.iconSize
                height: control.iconSize
                anchors.verticalCenter: parent.verticalCenter

                AppIcon {
                    anchors.centerIn: parent
                    visible: !control.busy
                    name: control.iconName
                    size: control.iconSize
                    color: control._contentColor
                }
                Spinner {
                    anchors.centerIn: parent
                    visible: control.busy
                    running: control.busy
                    size: 16
                    strokeWidth: 2
                    color: control._contentColor
                }
            }

            Item {
                visible: control.text !== ""
                width: label.width
                height: label.height
                anchors.verticalCenter: parent.verticalCenter

                Text {
                    id: label
                    // A button narrower than its label (large text, a narrow window) wraps it.
                    width: Math.min(implicitWidth, control.availableWidth
                                    - (row.children[0].visible ? control.iconSize + control.spacing : 0))
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    text: control.text
                    textFormat: Text.PlainText
                    font: control.font
                    color: control._contentColor
                    // Without an icon the spinner takes the label's place; the width stays.
                    opacity: control.busy && control.iconName === "" ? 0 : 1
                    Accessible.ignored: true
                }
                Spinner {
                    anchors.centerIn: parent
                    visible: control.busy && control.iconName === ""
                    running: visible
                    size: 18
                    strokeWidth: 2
                    color: control._contentColor
                }
            }
        }
    }

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: control.minimumHeight
        radius: control.radius
        color: control.fill
        border.color: control.outlineColor
        border.width: control.outlineWidth

        // State layer: hover, press and keyboard focus.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.foreground
            opacity: !control.enabled ? 0 : control.down ? 0.12 : control.visualFocus ? 0.12
                                                                : control.hovered ? 0.08 : 0
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: parent.radius + 3
            color: "transparent"
            border.color: Theme.accent
            border.width: 2
            visible: control.visualFocus
        }
    }
}
