import QtQuick
import QtQuick.Layouts
import Veltora

Rectangle {
    color: Theme.pageBackground
    implicitHeight: 640
    readonly property bool ready: sheet.opened && dialog.opened
    readonly property bool inWindow: Window.window !== null && Window.window.visible
    onInWindowChanged: if (inWindow) { dialog.open(); sheet.open(); }

    AppDialog {
        id: dialog
        title: "Test stoppen?"
        y: 40
        BodyText {
            Layout.fillWidth: true
            text: "Je antwoorden tot nu toe gaan verloren."
            color: Theme.inkMuted
        }
        buttons: [
            FlatButton { text: "Nee" },
            FilledButton { text: "Ja, stoppen"; tone: Theme.danger }
        ]
    }
    BottomSheet {
        id: sheet
        title: "Onderwerpen"
        AppCheckBox { text: "Veiligheid"; checked: true }
        AppCheckBox { text: "Gereedschap" }
        FilledButton { Layout.fillWidth: true; text: "Klaar" }
    }
}
