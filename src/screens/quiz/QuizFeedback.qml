import QtQuick
import Veltora
import QtQuick.Layouts

// Whether the chosen answer was right, with the question's explanation when it has one.
Rectangle {
    id: block

    required property bool correct
    required property string feedback
    required property bool hasFeedback

    readonly property color tint: correct ? Theme.success : Theme.danger
    readonly property string verdict: correct ? "Goed — dat klopt" : "Helaas, dat is niet goed"

    // The verdict and the explanation are an alert: a screen reader says them as they appear.
    Accessible.role: Accessible.AlertMessage
    Accessible.name: hasFeedback ? verdict + ". " + ScreenReader.plainText(feedback) : verdict
    onVisibleChanged: presentSoon.restart()
    // Text and visibility change together: present once, when both have.
    Timer {
        id: presentSoon
        interval: 0
        onTriggered: if (block.visible) ScreenReader.present(block)
    }

    implicitHeight: column.implicitHeight + 32
    radius: 14
    color: correct ? Theme.successSoft : Theme.dangerSoft

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            // A filled circle with the mark cut out in the block's colour.
            Rectangle {
                implicitWidth: 24
                implicitHeight: 24
                radius: 12
                color: block.tint

                AppIcon {
                    anchors.centerIn: parent
                    name: block.correct ? "check" : "close"
                    size: 16
                    color: block.color
                }
            }
            BodyText {
                Layout.fillWidth: true
                text: block.verdict
                weight: 700
                color: block.tint
                Accessible.ignored: true
            }
        }
        HtmlText {
            Layout.fillWidth: true
            visible: block.hasFeedback
            text: block.feedback
            font: Theme.body(14, 400, Theme.textScale)
            color: Theme.inkMuted
        }
    }
}
