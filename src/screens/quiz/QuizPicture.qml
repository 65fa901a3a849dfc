import QtQuick
import Veltora
import QtQuick.Shapes

// The picture of a question: scaled to fit, at most 320 high, with rounded corners. Takes no
// room at all when it has no address or cannot be loaded. Tapping it asks for the zoom view.
Pressable {
    id: control

    property string source
    readonly property bool ready: image.status === Image.Ready
    readonly property real radius: 12

    visible: ready
    implicitWidth: image.implicitWidth
    implicitHeight: ready ? Math.min(320, width * image.implicitHeight
                                           / Math.max(1, image.implicitWidth)) : 0
    Accessible.role: Accessible.Graphic
    Accessible.name: "Afbeelding bij de vraag"

    // An id inside makes this item immediate; on a template without a style there is no
    // default item whose creation deferring would save.
    contentItem: Item { // qmllint disable deferred-property-id
        Image {
            id: image
            anchors.fill: parent
            source: control.source
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 1200
            asynchronous: true
            smooth: true
        }

        // The card's own colour over the four corners of the painted picture rounds them
        // without an effect pass, which not every scene graph backend offers.
        Shape {
            id: corners
            readonly property real w: image.paintedWidth
            readonly property real h: image.paintedHeight
            readonly property real r: Math.min(control.radius, w / 2, h / 2)
            x: (parent.width - w) / 2
            y: (parent.height - h) / 2
            width: w
            height: h
            visible: control.ready

            ShapePath {
                fillColor: Theme.paper
                strokeColor: "transparent"
                fillRule: ShapePath.OddEvenFill
                startX: 0
                startY: 0
                PathLine { x: corners.w; y: 0 }
                PathLine { x: corners.w; y: corners.h }
                PathLine { x: 0; y: corners.h }
                PathLine { x: 0; y: 0 }
                PathMove { x: corners.r; y: 0 }
                PathLine { x: corners.w - corners.r; y: 0 }
                PathArc { x: corners.w; y: corners.r; radiusX: corners.r; radiusY: corners.r }
                PathLine { x: corners.w; y: corners.h - corners.r }
                PathArc { x: corners.w - corners.r; y: corners.h; radiusX: corners.r; radiusY: corners.r }
                PathLine { x: corners.r; y: corners.h }
                PathArc { x: 0; y: corners.h - corners.r; radiusX: corners.r; radiusY: corners.r }
                PathLine { x: 0; y: corners.r }
                PathArc { x: corners.r; y: 0; radiusX: corners.r; radiusY: corners.r }
            }
        }

        // The keyboard focus: a ring around the picture as it is drawn.
        Rectangle {
            x: corners.x - 4
            y: corners.y - 4
            width: corners.w + 8
            height: corners.h + 8
            radius: corners.r + 4
            color: "transparent"
            border.color: Theme.accentDark
            border.width: 2
            visible: control.visualFocus
        }
    }
}
