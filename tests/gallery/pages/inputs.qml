import QtQuick
import QtQuick.Layouts
import Veltora

Rectangle {
    color: Theme.pageBackground
    implicitHeight: body.implicitHeight

    PageBody {
        id: body
        width: parent.width
        maxWidth: 1000

        PageHeader {
            Layout.fillWidth: true
            title: "Invoer"
        }
        AppCard {
            Layout.fillWidth: true
            AppTextField { Layout.fillWidth: true; label: "E-mailadres"; leadingIcon: "mail" }
            AppTextField {
                Layout.fillWidth: true
                label: "Wachtwoord"
                leadingIcon: "lock"
                text: "geheim"
                echoMode: TextInput.Password
                trailing: IconButton { iconName: "visibility"; tooltip: "Wachtwoord tonen" }
            }
            AppTextField {
                Layout.fillWidth: true
                label: "E-mailadres"
                text: "jan@"
                errorText: "Vul een geldig e-mailadres in."
            }
            AppTextField {
                id: focused
                Layout.fillWidth: true
                label: "Met focus"
                text: "Tekst"
                Component.onCompleted: forceActiveFocus()
            }
        }
        AppCard {
            Layout.fillWidth: true
            SectionTitle { Layout.fillWidth: true; title: "Keuzes" }
            AppCheckBox { Layout.fillWidth: true; text: "Alle onderwerpen"; tristate: true; checkState: Qt.PartiallyChecked }
            AppCheckBox { Layout.fillWidth: true; text: "Veiligheid"; checked: true }
            AppCheckBox { Layout.fillWidth: true; text: "Gereedschap" }
            AppRadioButton { Layout.fillWidth: true; text: "Alle hoofdonderwerpen"; checked: true }
            AppRadioButton { Layout.fillWidth: true; text: "Eén hoofdonderwerp" }
            AppSwitch { Layout.fillWidth: true; text: "Met tijdslimiet"; checked: true }
            AppSwitch { Layout.fillWidth: true; text: "Zonder uitleg" }
            AppSlider {
                Layout.fillWidth: true
                from: 5; to: 50; value: 20; stepSize: 1
                alwaysShowValue: true
                label: "Aantal vragen"
            }
            SegmentedControl { Layout.fillWidth: true; Layout.maximumWidth: implicitWidth; model: ["Oefenen", "Examen"]; currentIndex: 1 }
            SegmentedControl { Layout.fillWidth: true; Layout.maximumWidth: implicitWidth; model: ["Alles", "Geslaagd", "Gezakt"]; currentIndex: 0 }
            AppProgressBar { Layout.fillWidth: true; value: 0.35 }
            AppProgressBar { Layout.fillWidth: true; indeterminate: true }
            AppDivider { Layout.fillWidth: true }
        }
        Item {
            Layout.fillWidth: true
            implicitHeight: 90
            ToastBar { text: "Er ging iets mis."; shown: true }
        }
    }
}
