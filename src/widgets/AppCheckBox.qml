import QtQuick
import QtQuick.Templates as T
import Veltora

// A check box; with `tristate` (or a checkState set by its owner) it also shows a mixed state.
T.CheckBox {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding, 40)
    padding: 6
    spacing: 10
    font: Theme.body(15, 400, Theme.textScale)
    Accessible.name: text
    // A screen reader's press or toggle is a tap. A box whose owner decides its state (its
    // nextCheckState keeps the state) only reports the tap.
    function tap() {
        if (!enabled)
            return;
        if (!nextCheckState) {
            toggle();
            toggled();
        }
        clicked();
    }
    Accessible.onPressAction: control.tap()
    Accessible.onToggleAction: control.tap()
    Accessible.checkStateMixed: checkState === Qt.PartiallyChecked

    indicator: Rectangle {
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: 20
        implicitHeight: 20
        radius: 5
        color: control.checkState !== Qt.Unchecked ? (control.enabled ? Theme.accent : Theme.inkFaint)
                                                   : Theme.surface
        border.color: control.checkState !== Qt.Unchecked ? color
                    : control.visualFocus ? Theme.accent : Theme.inkMuted
        border.width: 2

        AppIcon {
            anchors.centerIn: parent
            visible: control.checkState !== Qt.Unchecked
            name: control.checkState === Qt.PartiallyChecked ? "remove" : "check"
            size: 18
            color: Theme.onAccent
        }
    }

    contentItem: BodyText {
        leftPadding: control.indicator.width + control.spacing
        verticalAlignment: Text.AlignVCenter
        text: control.text
        font: control.font
        color: control.enabled ? Theme.ink : Theme.inkFaint
        Accessible.ignored: true
    }
}
