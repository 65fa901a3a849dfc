import QtQuick
import Veltora
import QtQuick.Shapes
import QtQuick.Templates as T

// A circular indicator that turns without end while `running`.
T.BusyIndicator {
    id: control

    property real size: 22
    property real strokeWidth: 2.4
    property color color: Theme.accent

    implicitWidth: size
    implicitHeight: size
    padding: 0
    Accessible.name: "Bezig"

    // An id inside makes this item immediate; on a template without a style there is no
    // default item whose creation deferring would save.
    contentItem: Shape { // qmllint disable deferred-property-id
        id: shape
        visible: control.running

        ShapePath {
            strokeColor: control.color
            strokeWidth: control.strokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap

            PathAngleArc {
                centerX: shape.width / 2
                centerY: shape.height / 2
                radiusX: Math.max(0, shape.width / 2 - control.strokeWidth / 2)
                radiusY: Math.max(0, shape.height / 2 - control.strokeWidth / 2)
                startAngle: 0
                sweepAngle: 270
            }
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: control.running && control.visible
        }
    }
}
