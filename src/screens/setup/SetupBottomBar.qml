import QtQuick
import QtQuick.Layouts
import Veltora

// The summary and the start button in a bar fixed under the choices (smaller windows).
Rectangle {
    id: bar

    required property SetupScreenState setup

    implicitHeight: row.implicitHeight + 24
    color: Theme.surface

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 1
        color: Theme.hairline
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        spacing: 12

        ColumnLayout {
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
            setup: bar.setup
        }
    }
}
