import QtQuick
import QtQuick.Templates as T
import Veltora

// A switch in the tonal roles of the accent: a filled track with a white handle when on, an
// outlined track with a small handle when off.
T.Switch {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding, 40)
    padding: 4
    spacing: 12
    font: Theme.body(15, 400, Theme.textScale)
    Accessible.name: text
    // A screen reader's press or toggle is a tap.
    function tap() {
        if (!enabled)
            return;
        toggle();
        toggled();
        clicked();
    }
    Accessible.onPressAction: control.tap()
    Accessible.onToggleAction: control.tap()

    indicator: Rectangle {
        x: control.text ? (control.mirrored ? control.leftPadding
                                            : control.width - width - control.rightPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: 52
        implicitHeight: 32
        radius: 16
        color: control.checked ? (control.enabled ? Theme.accent : Theme.inkFaint)
                               : Theme.surfaceContainerHighest
        border.color: control.checked ? color : Theme.outline
        border.width: 2

        Rectangle {
            readonly property real diameter: control.checked || control.pressed ? 24 : 16
            width: diameter
            height: diameter
            radius: diameter / 2
            x: control.checked ? parent.width - 4 - diameter : (parent.height - diameter) / 2
            anchors.verticalCenter: parent.verticalCenter
            color: control.checked ? Theme.onAccent : Theme.outline

            Behavior on x { NumberAnimation { duration: 120 } }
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

    contentItem: BodyText {
        rightPadding: control.indicator.width + control.spacing
        verticalAlignment: Text.AlignVCenter
        text: control.text
        font: control.font
        color: control.enabled ? Theme.ink : Theme.inkFaint
        Accessible.ignored: true
    }
}
