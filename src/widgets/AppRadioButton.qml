import QtQuick
import QtQuick.Templates as T
import Veltora

T.RadioButton {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding, 40)
    padding: 6
    spacing: 10
    font: Theme.body(15, 400, Theme.textScale)
    Accessible.name: text
    // A screen reader's press or toggle is a tap: it checks an unchecked button and reports
    // itself.
    function tap() {
        if (!enabled)
            return;
        if (!checked) {
            toggle();
            toggled();
        }
        clicked();
    }
    Accessible.onPressAction: control.tap()
    Accessible.onToggleAction: control.tap()

    indicator: Rectangle {
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: 20
        implicitHeight: 20
        radius: 10
        color: Theme.surface
        border.color: control.checked ? (control.enabled ? Theme.accent : Theme.inkFaint)
                    : control.visualFocus ? Theme.accent : Theme.inkMuted
        border.width: 2

        Rectangle {
            anchors.centerIn: parent
            width: 10
            height: 10
            radius: 5
            visible: control.checked
            color: parent.border.color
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
