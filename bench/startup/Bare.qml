import QtQuick
import QtQuick.Controls

// The reference the program's start is measured against: a window with one label.
ApplicationWindow {
    width: 640
    height: 480
    visible: true
    title: "Bare"

    Label {
        anchors.centerIn: parent
        text: "Hallo"
    }
}
