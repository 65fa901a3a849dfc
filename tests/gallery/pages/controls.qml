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
            title: "Knoppen en velden"
            subtitle: "Alle bedieningselementen in de kleuren van het thema"
        }
        AppCard {
            Layout.fillWidth: true
            SectionTitle {
                Layout.fillWidth: true
                title: "Knoppen"
                trailing: "3 soorten"
            }
            Flow {
                Layout.fillWidth: true
                spacing: 12
                FilledButton { text: "Start oefening"; iconName: "play_arrow" }
                FilledButton { text: "Bezig"; iconName: "play_arrow"; busy: true }
                FilledButton { text: "Uit"; enabled: false }
                FilledButton { text: "Verwijderen"; tone: Theme.danger; iconName: "delete" }
                OutlinedButton { text: "Bestel Solvinaro"; iconName: "shopping_cart" }
                OutlinedButton { text: "Zonder icoon"; busy: true }
                FlatButton { text: "Uitloggen"; iconName: "logout" }
                FlatButton { text: "Annuleren" }
                IconButton { iconName: "more_vert"; tooltip: "Meer" }
                IconButton { iconName: "delete"; tooltip: "Verwijderen"; color: Theme.danger }
                Spinner { running: true }
            }
        }
        AppCard {
            Layout.fillWidth: true
            SectionTitle { Layout.fillWidth: true; title: "Labels en tegels" }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                Pill { label: "Examen"; color: Theme.warning; background: Theme.warningSoft }
                Pill { label: "Geslaagd"; color: Theme.success; background: Theme.successSoft }
                Pill { label: "Gezakt"; color: Theme.danger; background: Theme.dangerSoft }
                Pill { label: "Oefening" }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 12
                StatTile { label: "Gemaakt"; value: "12" }
                StatTile { label: "Goed"; value: "81%"; color: Theme.success }
                StatTile { label: "Fout"; value: "7"; color: Theme.danger }
            }
        }
        TitleBar {
            Layout.fillWidth: true
            title: "Oefening instellen"
            subtitle: "Solvina basis"
            showBack: true
            IconButton { iconName: "logout"; tooltip: "Uitloggen" }
        }
        AppCard {
            Layout.fillWidth: true
            Layout.preferredHeight: 260
            ErrorView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                text: "Geen verbinding met de server."
            }
        }
    }
}
