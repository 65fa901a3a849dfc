import QtQuick
import QtQuick.Controls

// A page to stack above the root.
Page {
    required property string label

    Label {
        anchors.centerIn: parent
        text: parent.label
    }
}
