import QtQuick
import QtQuick.Templates as T
import Veltora

// A horizontal slider; while it is pressed (or `alwaysShowValue`) a label above the handle shows
// `valueText`.
T.Slider {
    id: control

    property string valueText: Math.round(value)
    property bool alwaysShowValue: false
    property string label

    // The value's label grows with the text. When it always shows, the slider keeps room for it
    // above the handle, so that it never covers what is above.
    readonly property real valueLabelHeight: Math.max(26, Math.ceil(valueLabel.implicitHeight) + 8)

    implicitWidth: 240
    implicitHeight: 34 + topPadding
    padding: 10
    topPadding: alwaysShowValue ? valueLabelHeight + 6 : 10
    Accessible.name: label
    Accessible.description: valueText

    background: Item {
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        width: control.availableWidth
        height: 6

        Rectangle {
            anchors.fill: parent
            radius: 3
            color: Theme.secondaryContainer
        }
        Rectangle {
            width: control.visualPosition * parent.width
            height: parent.height
            radius: 3
            color: control.enabled ? Theme.accent : Theme.inkFaint
        }
    }

    // An id inside makes this item immediate; on a template without a style there is no
    // default item whose creation deferring would save.
    handle: Rectangle { // qmllint disable deferred-property-id
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: 20
        implicitHeight: 20
        radius: 10
        color: control.enabled ? Theme.accent : Theme.inkFaint
        border.color: Theme.surface
        border.width: 2

        Rectangle {
            anchors.fill: parent
            anchors.margins: -4
            radius: width / 2
            color: Theme.accent
            opacity: control.pressed || control.visualFocus ? 0.16 : control.hovered ? 0.08 : 0
        }
        Rectangle {
            visible: control.pressed || control.alwaysShowValue
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.top
            anchors.bottomMargin: 8
            width: Math.max(32, valueLabel.implicitWidth + 16)
            height: control.valueLabelHeight
            radius: height / 2
            color: Theme.ink

            Text {
                id: valueLabel
                anchors.centerIn: parent
                text: control.valueText
                font: Theme.body(12, 600, Theme.textScale)
                color: Theme.onAccent
            }
        }
    }
}
