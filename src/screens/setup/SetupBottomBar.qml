import QtQuick
import QtQuick.Layouts
import Veltora

// The summary and the start button in a bar fixed under the choices (smaller windows).
Rectangle {
    id: bar

    required property SetupScreenState setup

    implicitHeight: row.implicitHeight + 24
    // A bar that stays while the page scrolls beneath it, as the title bar does.
    Accessible.role: Accessible.ToolBar
    color: Theme.surface

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 1
        color: Theme.hairline
    }

    // The summary beside the button; with large text in a narrow window the summary would be
    // squeezed to a word a line, so the button goes under it, as wide as the bar.
    GridLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        readonly property bool stacked: width - start.implicitWidth - columnSpacing
                                        < Math.min(summary.implicitWidth, 180)
        columns: stacked ? 1 : 2
        columnSpacing: 12
        rowSpacing: 10

        ColumnLayout {
            id: summary
            Layout.fillWidth: true
            spacing: 2

            BodyText {
                Layout.fillWidth: true
                text: bar.setup.exam ? "Proefexamen" : "Oefening"
                weight: 700
            }
            BodyText {
                objectName: "summaryText"
                Layout.fillWidth: true
                text: bar.setup.summaryText
                size: 12
                color: Theme.inkFaint
            }
        }
        SetupStartButton {
            id: start
            Layout.fillWidth: row.stacked
            setup: bar.setup
        }
    }
}
