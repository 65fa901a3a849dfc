import QtQuick
import QtQuick.Window
import Veltora

// The brand's teal behind headlines: a diagonal gradient, the optional photo fading in over
// 500 ms (at once when it is already at hand), a tinted overlay, then the content. The photo is
// decoded at the window's width × pixel ratio (320..2000); a photo that fails leaves the
// gradient. Sized by its first child unless given a size.
Item {
    id: root

    property url imageUrl
    property real overlayOpacity: 0.7
    property real radius: 0
    default property alias content: contentHolder.data

    readonly property var overlay: HeroRules.overlayOpacities(overlayOpacity)
    readonly property alias photoStatus: photo.status
    readonly property bool photoSettled: photo.status !== RoundedImageItem.Loading
                                         && !fade.running

    implicitWidth: contentHolder.children.length > 0 ? contentHolder.children[0].implicitWidth : 0
    implicitHeight: contentHolder.children.length > 0 ? contentHolder.children[0].implicitHeight : 0

    DiagonalGradient {
        anchors.fill: parent
        startColor: Theme.heroLight
        endColor: Theme.heroDeep
        radius: root.radius
    }
    RoundedImageItem {
        id: photo

        property real shown: 0

        anchors.fill: parent
        source: root.imageUrl
        radius: root.radius
        decodeWidth: HeroRules.decodeWidth(root.Window.width, Screen.devicePixelRatio)
        opacity: status === RoundedImageItem.Ready ? shown : 0
        onStatusChanged: {
            if (status !== RoundedImageItem.Ready) {
                fade.stop();
                shown = 0;
            } else if (readyAtOnce || shown === 1) {
                fade.stop();
                shown = 1;
            } else {
                fade.restart();
            }
        }
        Component.onCompleted: if (status === RoundedImageItem.Ready) shown = 1

        NumberAnimation {
            id: fade
            target: photo
            property: "shown"
            from: 0
            to: 1
            duration: 500
            easing.type: Easing.Linear
        }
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
