import QtQuick
import Veltora
import QtQuick.Controls

// The start-up page while the session restores itself.
Rectangle {
    color: "#09ABC9"

    Column {
        anchors.centerIn: parent
        spacing: 26

        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Qt.application.displayName
            color: "white"
            font.pixelSize: 24
            font.weight: 700
        }

        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 22
            height: 22
            running: true
            Accessible.name: "Bezig met laden"
        }
    }
}
