import QtQuick
import Veltora
import QtQuick.Controls
import QtQuick.Layouts

// A plain home page for builds without the real home page.
Page {
    RootPlaceholderState { id: state }

    background: Rectangle { color: "#F1F3F9" }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 16

        Label {
            text: Session.displayName.length > 0 ? "Welkom, " + Session.displayName : "Welkom"
            font.pixelSize: 28
            font.weight: 700
            color: "#151829"
        }
        Button {
            objectName: "logoutButton"
            Layout.alignment: Qt.AlignHCenter
            text: "Uitloggen"
            Accessible.name: text
            enabled: !state.busy
            onClicked: state.logout()
        }
    }
}
