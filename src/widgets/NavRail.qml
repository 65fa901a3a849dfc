pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Veltora

// The side navigation rail of wide windows. `model`: a list of {text, iconName} with an optional
// selectedIconName; `header` holds what sits above the items (the brand mark, say).
Rectangle {
    id: root

    property var model: []
    property int currentIndex: 0
    property alias header: headerColumn.data

    // The user chose an item (currentIndex already follows).
    signal activated(int index)

    implicitWidth: 88
    color: Theme.surface
    Accessible.role: Accessible.PageTabList

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: Theme.hairline
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 16
        spacing: 12

        Column {
            id: headerColumn
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: children.length > 0 ? 12 : 0
        }
        Repeater {
            model: root.model

            delegate: NavItem {
                id: item

                required property int index
                required property var modelData

                Layout.fillWidth: true
                Layout.preferredHeight: 60
                text: modelData.text
                // An item may name a filled icon for when it is chosen.
                iconName: chosen && modelData.selectedIconName ? modelData.selectedIconName
                                                             : modelData.iconName
                chosen: item.index === root.currentIndex
                onClicked: {
                    root.currentIndex = item.index;
                    root.activated(item.index);
                }
            }
        }
    }
}
