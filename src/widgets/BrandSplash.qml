import QtQuick
import Veltora

// Shown while the session restores itself at start-up.
Rectangle {
    color: Theme.heroLight
    implicitWidth: 400
    implicitHeight: 600

    Column {
        anchors.centerIn: parent
        spacing: 0

        BrandMark {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 128
        }
        Item { width: 1; height: 22 }
        DisplayText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: BrandInfo.name
            size: 24
            color: Theme.onHero
            wrapMode: Text.NoWrap
        }
        Item { width: 1; height: 26 }
        Spinner {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 22
            strokeWidth: 2.4
            color: Theme.onHero
            running: true
        }
    }
}
