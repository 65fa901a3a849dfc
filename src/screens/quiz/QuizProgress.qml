import QtQuick
import Veltora
import QtQuick.Layouts

// Where the student is and how much is answered: "Vraag i / n" and a thin bar. It stays in place
// above the scrolling question, and is the window's status bar on the bus: a screen reader reads
// it on request, with its command for the status bar, rather than on every move.
Rectangle {
    id: strip

    required property int index
    required property int count
    required property int answered
    property bool large: false

    Accessible.role: Accessible.StatusBar

    color: Theme.surface
    implicitHeight: column.implicitHeight + 20

    ColumnLayout {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(strip.width, strip.large ? 1280 : strip.width) - 32
        spacing: 8

        RowLayout {
            Layout.fillWidth: true

            BodyText {
                Layout.fillWidth: true
                text: "Vraag " + (strip.index + 1) + " / " + strip.count
                weight: 700
                Accessible.name: text
            }
            BodyText {
                text: strip.answered + " van " + strip.count + " beantwoord"
                size: 13
                color: Theme.inkFaint
                Accessible.name: text
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 6
            radius: 3
            color: Theme.hairline

            Rectangle {
                width: parent.width * (strip.count > 0 ? strip.answered / strip.count : 0)
                height: parent.height
                radius: parent.radius
                color: Theme.accent
            }
        }
    }
}
