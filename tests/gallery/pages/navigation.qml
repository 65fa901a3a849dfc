import QtQuick
import QtQuick.Layouts
import Veltora

Rectangle {
    color: Theme.pageBackground
    implicitHeight: 420

    readonly property var destinations: [
        { text: "Producten", iconName: "grid_view" },
        { text: "Scores", iconName: "bar_chart" }
    ]

    RowLayout {
        anchors.fill: parent
        anchors.bottomMargin: 80
        spacing: 0

        NavRail {
            Layout.fillHeight: true
            model: destinations
            currentIndex: 0
            header: Rectangle { width: 48; height: 48; radius: 12; color: Theme.accent }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0
            TitleBar { Layout.fillWidth: true; title: "Mijn producten"; IconButton { iconName: "logout"; tooltip: "Uitloggen" } }
            Item { Layout.fillHeight: true }
        }
    }
    NavBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        model: destinations
        currentIndex: 1
    }
}
