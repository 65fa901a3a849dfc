import QtQuick
import QtQuick.Controls

// A page to stack above the root.
Page {
    id: page

    required property string label

    Label {
        anchors.centerIn: parent
        text: page.label
    }
}
