pragma ComponentBehavior: Bound

import QtQuick
import Veltora
import QtQuick.Layouts

// The time left of a timed test. Turns red in the last minute; never shows a negative time.
Rectangle {
    id: chip

    property int seconds: 0

    readonly property bool urgent: seconds <= 60
    readonly property string label: Format.duration(Math.max(0, seconds))
    readonly property color tint: urgent ? Theme.danger : Theme.accentDark

    implicitWidth: row.implicitWidth + 20
    implicitHeight: 32
    radius: height / 2
    color: urgent ? Theme.dangerSoft : Theme.accentSoft
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    TextMetrics {
        id: digit
        font: Theme.body(14, 700, Theme.textScale)
        text: "0"
    }

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 6

        AppIcon {
            name: "timer"
            size: 18
            color: chip.tint
        }
        // Every figure gets the width of the widest one, so the chip does not jitter each second.
        Row {
            Repeater {
                model: chip.label.split("")

                Text {
                    required property string modelData
                    width: modelData >= "0" && modelData <= "9" ? digit.advanceWidth : implicitWidth
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData
                    font: digit.font
                    color: chip.tint
                    Accessible.ignored: true
                }
            }
        }
    }
}
