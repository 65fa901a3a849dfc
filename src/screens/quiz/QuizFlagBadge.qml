import QtQuick
import Veltora

// The small flag on a flagged overview cell and in the legend: white on the warning colour, so
// it reads on every cell look, the current one included.
Rectangle {
    implicitWidth: 16
    implicitHeight: 16
    radius: width / 2
    color: Theme.warning
    border.color: Theme.surface
    border.width: 1.5
    Accessible.ignored: true

    AppIcon {
        anchors.centerIn: parent
        name: "flag_fill"
        size: 10
        color: Theme.onAccent
    }
}
