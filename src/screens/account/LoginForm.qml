pragma ComponentBehavior: Bound
import QtQuick
import Veltora
import QtQuick.Layouts

// The sign-in form: fields, errors with their follow-up buttons, the demo block (only when no
// e-mail address is remembered) and the order link.
FocusScope {
    id: form

    required property LoginScreenState screenState
    property bool wide

    implicitHeight: column.implicitHeight + 2 * column.margin

    ColumnLayout {
        id: column

        readonly property real margin: form.wide ? 36 : 24

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: margin
        spacing: 14

        DisplayText {
            text: "Inloggen"
            size: 24
            Layout.fillWidth: true
        }

        BodyText {
            text: "Gebruik hetzelfde account als op de website."
            color: Theme.inkFaint
            size: 13.5
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.topMargin: -8
        }

        // The focus goes to the first field in error, so that its name and message are heard.
        Connections {
            target: form.screenState
            function onFieldsRejected() {
                const field = form.screenState.emailError !== "" ? emailField : passwordField
                field.forceActiveFocus(Qt.OtherFocusReason)
            }
        }

        AppTextField {
            id: emailField
            objectName: "emailField"
            label: "E-mailadres"
            leadingIcon: "mail"
            errorText: form.screenState.emailError
            text: form.screenState.email
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                              | Qt.ImhNoPredictiveText
            focus: true
            Layout.fillWidth: true
            onTextEdited: form.screenState.email = text
            onAccepted: passwordField.forceActiveFocus()
        }

        AppTextField {
            id: passwordField
            objectName: "passwordField"
            label: "Wachtwoord"
            leadingIcon: "lock"
            errorText: form.screenState.passwordError
            echoMode: form.screenState.showPassword ? TextInput.Normal : TextInput.Password
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoAutoUppercase
                              | Qt.ImhNoPredictiveText | Qt.ImhHiddenText
            Layout.fillWidth: true
            onAccepted: form.screenState.login(text)

            trailing: IconButton {
                objectName: "passwordToggle"
                iconName: form.screenState.showPassword ? "visibility_off" : "visibility"
                tooltip: form.screenState.passwordToggleTooltip
                onClicked: form.screenState.showPassword = !form.screenState.showPassword
            }
        }

        ErrorBox {
            objectName: "errorBox"
            visible: form.screenState.error !== ""
            text: form.screenState.error
            Layout.fillWidth: true
        }

        OrderButton {
            objectName: "errorOrderButton"
            visible: form.screenState.orderLabel !== ""
            label: form.screenState.orderLabel
            filled: false
            Layout.fillWidth: true
        }

        OutlinedButton {
            objectName: "retryButton"
            visible: form.screenState.showRetry
            text: "Opnieuw proberen"
            iconName: "refresh"
            busy: form.screenState.retrying
            Layout.fillWidth: true
            onClicked: form.screenState.retryAutoLogin()
        }

        FilledButton {
            objectName: "loginButton"
            text: "Inloggen"
            busy: form.screenState.busy
            enabled: form.screenState.canSubmit
            Layout.fillWidth: true
            Layout.topMargin: 4
            onClicked: form.screenState.login(passwordField.text)
        }

        ColumnLayout {
            objectName: "demoBlock"
            visible: form.screenState.showDemo
            spacing: 12
            Layout.fillWidth: true

            RowLayout {
                spacing: 12
                Layout.fillWidth: true

                AppDivider {
                    Layout.fillWidth: true
                }
                BodyText {
                    text: "of"
                    color: Theme.inkFaint
                    size: 12.5
                }
                AppDivider {
                    Layout.fillWidth: true
                }
            }

            OutlinedButton {
                objectName: "demoButton"
                text: "Probeer de demo zonder account"
                iconName: "play_circle"
                busy: form.screenState.demoBusy
                enabled: form.screenState.canSubmit
                Layout.fillWidth: true
                onClicked: form.screenState.demo()
            }

            ErrorBox {
                objectName: "demoErrorBox"
                visible: form.screenState.demoError !== ""
                text: form.screenState.demoError
                Layout.fillWidth: true
            }

            BodyText {
                text: "Oefen gratis met een aantal voorbeeldvragen."
                color: Theme.inkFaint
                size: 12.5
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }

        AppDivider {
            Layout.fillWidth: true
            Layout.topMargin: 4
        }

        RowLayout {
            spacing: 8
            Layout.fillWidth: true

            BodyText {
                text: "Nog geen account?"
                color: Theme.inkMuted
                size: 13.5
                weight: 500
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            FlatButton {
                objectName: "orderLink"
                text: "Bestellen"
                iconName: "shopping_cart"
                onClicked: BrandInfo.openOrderPage(form)
            }
        }
    }
}
