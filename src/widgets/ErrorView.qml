import QtQuick
import Veltora
import QtQuick.Layouts

// Fills the area whose loading failed: an icon, the message and a retry button. The message is
// the screen's ready error text; without one it says "Er ging iets mis.".
Item {
    id: root

    property string text
    readonly property string message: text !== "" ? text : "Er ging iets mis."

    signal retry()

    implicitWidth: column.implicitWidth + 48
    implicitHeight: column.implicitHeight + 48

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 48)
        spacing: 14

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "cloud_off"
            size: 48
            color: Theme.inkFaint
        }
        BodyText {
            objectName: "errorMessage"
            Layout.fillWidth: true
            Layout.maximumWidth: 420
            Layout.alignment: Qt.AlignHCenter
            horizontalAlignment: Text.AlignHCenter
            text: root.message
            color: Theme.inkMuted
            size: 15
        }
        OutlinedButton {
            objectName: "retryButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 4
            // In a narrow place the label wraps inside the button rather than the button
            // reaching past the area.
            Layout.maximumWidth: root.width - 48
            text: "Opnieuw proberen"
            iconName: "refresh"
            onClicked: root.retry()
        }
    }
}
