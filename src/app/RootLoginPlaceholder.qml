import QtQuick
import QtQuick.Layouts
import Veltora

// A plain sign-in page for builds without the real login page.
Rectangle {
    color: Theme.pageBackground

    RootPlaceholderState { id: state }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(360, parent.width - 48)
        spacing: 12

        DisplayText {
            text: "Inloggen"
            size: 28
        }
        AppTextField {
            id: email
            Layout.fillWidth: true
            label: "E-mailadres"
            text: Session.email
        }
        AppTextField {
            id: password
            Layout.fillWidth: true
            label: "Wachtwoord"
            echoMode: TextInput.Password
            onAccepted: state.login(email.text, password.text)
        }
        BodyText {
            Layout.fillWidth: true
            text: state.errorText.length > 0 ? state.errorText : Session.autoLoginError
            visible: text.length > 0
            color: Theme.danger
        }
        FilledButton {
            Layout.fillWidth: true
            text: "Inloggen"
            busy: state.busy
            onClicked: state.login(email.text, password.text)
        }
        FlatButton {
            Layout.fillWidth: true
            text: "Demo starten"
            enabled: !state.busy
            onClicked: state.startDemo()
        }
    }
}
