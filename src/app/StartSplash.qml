import QtQuick
import Veltora

// The start-up page while the session restores itself.
Rectangle {
    color: Theme.heroLight

    Column {
        anchors.centerIn: parent
        spacing: 26

        DisplayText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Qt.application.displayName
            size: 24
            color: Theme.white
        }

        Spinner {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 22
            strokeWidth: 2.4
            color: Theme.white
            running: true
        }
    }
}
