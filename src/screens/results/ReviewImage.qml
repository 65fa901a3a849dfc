// Its components are built by a Loader or a view in a context of their own, which Qt 6.4
// refuses for bound components; qmllint then cannot see the ids they read from this file.
// qmllint disable unqualified
import QtQuick
import QtQuick.Shapes
import Veltora

// The picture of a review question: shown whole (letterboxed), at most 240 high, decoded at
// 1200 pixels wide, with rounded corners. A picture that fails to load takes no space.
Item {
    id: root

    property string url
    property real radius: 14
    // The corners are painted over in the colour of the card beneath.
    property color surface: Theme.paper

    readonly property bool loaded: image.status === Image.Ready && image.implicitWidth > 0

    visible: url !== "" && loaded
    implicitHeight: loaded ? Math.min(240, width * image.implicitHeight / image.implicitWidth) : 0

    Image {
        id: image
        anchors.fill: parent
        source: root.url
        sourceSize.width: 1200
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        cache: true
    }

    // The corners exist only once a picture shows: most questions have none, and every card
    // built while the list scrolls should cost as little as it can.
    Loader {
        active: root.loaded
        sourceComponent: corners
    }

    Component {
        id: corners

        Item {
            id: frame
            x: (root.width - image.paintedWidth) / 2
            y: (root.height - image.paintedHeight) / 2
            width: image.paintedWidth
            height: image.paintedHeight

            Repeater {
                model: 4

                Shape {
                    id: corner

                    required property int index
                    readonly property bool atRight: index % 2 === 1
                    readonly property bool atBottom: index >= 2

                    x: atRight ? frame.width - root.radius : 0
                    y: atBottom ? frame.height - root.radius : 0
                    width: root.radius
                    height: root.radius
                    // Mirror one top-left corner into the other three.
                    transform: Scale {
                        origin.x: root.radius / 2
                        origin.y: root.radius / 2
                        xScale: corner.atRight ? -1 : 1
                        yScale: corner.atBottom ? -1 : 1
                    }

                    ShapePath {
                        strokeWidth: -1
                        fillColor: root.surface
                        startX: 0
                        startY: 0
                        PathLine { x: 0; y: root.radius }
                        PathArc {
                            x: root.radius
                            y: 0
                            radiusX: root.radius
                            radiusY: root.radius
                        }
                        PathLine { x: 0; y: 0 }
                    }
                }
            }
        }
    }
}
