pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Veltora

// The bottom navigation bar of narrow windows. `model`: a list of {text, iconName} with an
// optional selectedIconName.
Rectangle {
    id: root

    property var model: []
    property int currentIndex: 0

    // The user chose an item (currentIndex already follows).
    signal activated(int index)

    implicitHeight: 80
    color: Theme.surface
    Accessible.role: Accessible.PageTabList

    Rectangle {
        width: parent.width
        height: 1
        color: Theme.hairline
    }

    RowLayout {
        anchors.fill: parent
        anchors.topMargin: 12
        anchors.bottomMargin: 16
        spacing: 0

        Repeater {
            model: root.model

            delegate: NavItem {
                id: item

                required property int index
                required property var modelData

                Layout.fillWidth: true
                Layout.fillHeight: true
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
