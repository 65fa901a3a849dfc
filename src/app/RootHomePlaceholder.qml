import QtQuick
import QtQuick.Layouts
import Veltora

// A plain home page for builds without the real home page.
Rectangle {
    color: Theme.pageBackground

    RootPlaceholderState { id: state }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 16

        DisplayText {
            Layout.alignment: Qt.AlignHCenter
            text: Session.displayName.length > 0 ? "Welkom, " + Session.displayName : "Welkom"
            size: 28
        }
        OutlinedButton {
            Layout.alignment: Qt.AlignHCenter
            text: "Uitloggen"
            iconName: "logout"
            busy: state.busy
            onClicked: state.logout()
        }
    }
}
