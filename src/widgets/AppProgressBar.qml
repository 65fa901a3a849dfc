import QtQuick
import QtQuick.Templates as T
import Veltora

// A linear progress bar in the accent; `indeterminate` runs without end.
T.ProgressBar {
    id: control

    property color color: Theme.accent
    property color trackColor: Theme.secondaryContainer

    implicitWidth: 200
    implicitHeight: 4
    Accessible.role: Accessible.ProgressBar

    background: Rectangle {
        radius: height / 2
        color: control.trackColor
    }

    // An id inside makes this item immediate; on a template without a style there is no
    // default item whose creation deferring would save.
    contentItem: Item { // qmllint disable deferred-property-id
        clip: true

        Rectangle {
            visible: !control.indeterminate
            width: control.visualPosition * parent.width
            height: parent.height
            radius: height / 2
            color: control.color
        }
        Rectangle {
            id: runner
            visible: control.indeterminate
            width: parent.width * 0.4
            height: parent.height
            radius: height / 2
            color: control.color

            XAnimator on x {
                from: -runner.width
                to: control.width
                duration: 1400
                loops: Animation.Infinite
                running: control.indeterminate && control.visible
            }
        }
    }
}
