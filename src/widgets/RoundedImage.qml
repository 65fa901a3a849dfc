import QtQuick
import QtQuick.Window
import Veltora

// A square network image with rounded corners, decoded at the size it is shown at. Without an
// address, or when loading fails, a placeholder with `iconName` stands in; while loading the
// square is empty.
Item {
    id: root

    property url url
    property real size: 64
    property real radius: 12
    property string iconName: "menu_book"

    readonly property bool showsPlaceholder: image.status === RoundedImageItem.Null
                                             || image.status === RoundedImageItem.Error

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        visible: root.showsPlaceholder
        radius: root.radius
        color: Theme.accentSoft

        AppIcon {
            anchors.centerIn: parent
            name: root.iconName
            size: 0.48 * root.size
            color: Theme.accentDark
        }
    }
    RoundedImageItem {
        id: image
        anchors.fill: parent
        source: root.url
        radius: root.radius
        decodeWidth: Math.round(root.size * Screen.devicePixelRatio)
    }
}
