import QtQuick
import QtQuick.Shapes
import QtQuick.Window
import Veltora

// The brand's teal behind headlines: a diagonal gradient, the optional photo fading in over
// 500 ms (at once when it is already at hand), a tinted overlay, then the content. The photo is
// decoded at the window's width × pixel ratio (320..2000); a photo that fails leaves the
// gradient. Its implicit size is that of its first child; anchor the child to fill the hero.
// The photo's item is made only when there is a photo's address: a painted item keeps a picture
// of its whole size in the software renderer, photo or not.
Item {
    id: root

    property url imageUrl
    property real overlayOpacity: 0.7
    property real radius: 0
    default property alias content: contentHolder.data

    readonly property var overlay: HeroRules.overlayOpacities(overlayOpacity)
    readonly property RoundedImageItem photo: photoLoader.item as RoundedImageItem
    readonly property int photoStatus: photo ? photo.status : RoundedImageItem.Null
    readonly property bool photoSettled: photoStatus !== RoundedImageItem.Loading && !fade.running

    implicitWidth: contentHolder.children.length > 0 ? contentHolder.children[0].implicitWidth : 0
    implicitHeight: contentHolder.children.length > 0 ? contentHolder.children[0].implicitHeight : 0

    // A shape, not a painted item: the software renderer paints a shape straight into the
    // window's picture, where a painted item would keep a picture of its own, twice its size.
    Shape {
        id: gradient

        readonly property real r: Math.min(root.radius, width / 2, height / 2)

        anchors.fill: parent
        antialiasing: true

        ShapePath {
            strokeColor: "transparent"
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: gradient.width
                y2: gradient.height
                GradientStop { position: 0; color: Theme.heroLight }
                GradientStop { position: 1; color: Theme.heroDeep }
            }
            startX: gradient.r
            startY: 0
            PathLine { x: gradient.width - gradient.r; y: 0 }
            PathArc { x: gradient.width; y: gradient.r; radiusX: gradient.r; radiusY: gradient.r }
            PathLine { x: gradient.width; y: gradient.height - gradient.r }
            PathArc { x: gradient.width - gradient.r; y: gradient.height; radiusX: gradient.r; radiusY: gradient.r }
            PathLine { x: gradient.r; y: gradient.height }
            PathArc { x: 0; y: gradient.height - gradient.r; radiusX: gradient.r; radiusY: gradient.r }
            PathLine { x: 0; y: gradient.r }
            PathArc { x: gradient.r; y: 0; radiusX: gradient.r; radiusY: gradient.r }
        }
    }
    Loader {
        id: photoLoader

        anchors.fill: parent
        active: String(root.imageUrl) !== ""
        sourceComponent: photoComponent
    }
    Component {
        id: photoComponent

        // The linter of Qt 6.4 does not see this document's ids from inside a Component that a
        // Loader makes; they resolve at run time.
        // qmllint disable unqualified
        RoundedImageItem {
            id: photoItem

            property real shown: 0

            source: root.imageUrl
            radius: root.radius
            decodeWidth: HeroRules.decodeWidth(root.Window.width, Screen.devicePixelRatio)
            opacity: photoItem.status === RoundedImageItem.Ready ? photoItem.shown : 0
            onStatusChanged: {
                if (photoItem.status !== RoundedImageItem.Ready) {
                    fade.stop();
                    photoItem.shown = 0;
                } else if (photoItem.readyAtOnce || photoItem.shown === 1) {
                    fade.stop();
                    photoItem.shown = 1;
                } else {
                    fade.restart();
                }
            }
            Component.onCompleted: if (photoItem.status === RoundedImageItem.Ready) photoItem.shown = 1
        }
        // qmllint enable unqualified
    }
    NumberAnimation {
        id: fade
        target: root.photo
        property: "shown"
        from: 0
        to: 1
        duration: 500
        easing.type: Easing.Linear
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(Theme.heroLight.r, Theme.heroLight.g, Theme.heroLight.b, root.overlay[0]) }
            GradientStop { position: 0.45; color: Qt.rgba(Theme.heroLight.r, Theme.heroLight.g, Theme.heroLight.b, root.overlay[1]) }
            GradientStop { position: 1; color: Qt.rgba(Theme.heroDeep.r, Theme.heroDeep.g, Theme.heroDeep.b, root.overlay[2]) }
        }
    }
    Item {
        id: contentHolder
        anchors.fill: parent
    }
}
