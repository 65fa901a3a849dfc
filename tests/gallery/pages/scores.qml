import QtQuick
import QtQuick.Layouts
import Veltora

Rectangle {
    id: page
    color: Theme.pageBackground
    implicitHeight: body.implicitHeight
    readonly property bool ready: ring1.settled && ring2.settled && ring3.settled
                                   && image.showsPlaceholder

    PageBody {
        id: body
        width: parent.width
        maxWidth: 1100

        AppCard {
            Layout.fillWidth: true
            Flow {
                Layout.fillWidth: true
                spacing: 24
                ScoreRing { id: ring1; percentage: 62.5; passed: true; size: 160 }
                ScoreRing { id: ring2; percentage: 0; passed: false; size: 120 }
                ScoreRing { id: ring3; percentage: 120; passed: true; size: 96 }
            }
        }
        AppCard {
            Layout.fillWidth: true
            SectionTitle { Layout.fillWidth: true; title: "Per onderwerp"; trailing: "4 onderwerpen" }
            GridLayout {
                Layout.fillWidth: true
                columns: 2
                columnSpacing: 12
                BodyText { text: "1 van 4" }
                ScoreBar { Layout.fillWidth: true; correct: 1; total: 4 }
                BodyText { text: "3 van 3" }
                ScoreBar { Layout.fillWidth: true; correct: 3; total: 3 }
                BodyText { text: "0 van 4" }
                ScoreBar { Layout.fillWidth: true; correct: 0; total: 4 }
                BodyText { text: "0 van 0" }
                ScoreBar { Layout.fillWidth: true; correct: 0; total: 0 }
                BodyText { text: "119 van 120" }
                ScoreBar { Layout.fillWidth: true; correct: 119; total: 120 }
                BodyText { text: "1 van 120" }
                ScoreBar { Layout.fillWidth: true; correct: 1; total: 120 }
            }
        }
        AppCard {
            Layout.fillWidth: true
            SubjectCrumb { Layout.fillWidth: true; mainSubject: "Elektrotechniek"; subject: "Aarding & beveiliging <b>niet vet</b>" }
            SubjectCrumb { Layout.fillWidth: true; mainSubject: "  "; subject: "Alleen een onderwerp" }
            SubjectCrumb { Layout.fillWidth: true; mainSubject: ""; subject: " " }
            HtmlText { Layout.fillWidth: true; text: "Welke <b>twee</b> maatregelen zijn verplicht bij werken op hoogte? Kies het beste antwoord &ndash; let op." }
            HtmlText { Layout.fillWidth: true; text: "Gewone tekst met een los & teken blijft platte tekst." }
            RowLayout {
                spacing: 12
                RoundedImage { id: image; size: 64; radius: 14 }
                RoundedImage { size: 48; radius: 10; url: "qrc:/assets/icons/nonexistent.png" }
                RoundedImage { size: 64; radius: 14; url: Qt.resolvedUrl("../sample.png") }
            }
        }
    }
}
