import QtQuick
import Veltora
import QtQuick.Controls
import QtQuick.Layouts

// A plain sign-in page for builds without the real login page.
Page {
    RootPlaceholderState { id: state }

    background: Rectangle { color: "#F1F3F9" }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(360, parent.width - 48)
        spacing: 12

        Label {
            text: "Inloggen"
            font.pixelSize: 28
            font.weight: 700
            color: "#151829"
        }
        TextField {
            id: email
            Layout.fillWidth: true
            text: Session.email
            placeholderText: "E-mailadres"
            Accessible.name: placeholderText
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        }
        TextField {
            id: password
            Layout.fillWidth: true
            placeholderText: "Wachtwoord"
            Accessible.name: placeholderText
            echoMode: TextInput.Password
            onAccepted: state.login(email.text, password.text)
        }
        Label {
            Layout.fillWidth: true
            text: state.errorText.length > 0 ? state.errorText : Session.autoLoginError
            visible: text.length > 0
            color: "#D23F32"
            wrapMode: Text.Wrap
        }
        Button {
            objectName: "loginButton"
            Layout.fillWidth: true
            text: "Inloggen"
            Accessible.name: text
            enabled: !state.busy
            onClicked: state.login(email.text, password.text)
        }
        Button {
            Layout.fillWidth: true
            text: "Demo starten"
            Accessible.name: text
            flat: true
            enabled: !state.busy
            onClicked: state.startDemo()
        }
    }
}
