pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Veltora

// A row of mutually exclusive segments; the chosen one is filled with the secondary container
// colour and marked with a check.
Item {
    id: root

    // The segments' labels.
    property var model: []
    property int currentIndex: 0
    // Some filters show the chosen segment by its fill alone.
    property bool showsCheck: true

    // The user chose a segment (currentIndex already follows).
    signal activated(int index)

    implicitWidth: row.implicitWidth
    // Taller for larger text: the label's line and 14 px around it, at least 40.
    implicitHeight: Math.max(40, Math.ceil(labelMetrics.height) + 14)
    Accessible.role: Accessible.PageTabList

    FontMetrics {
        id: labelMetrics
        font: Theme.body(14, 600, Theme.textScale)
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.surface
        border.color: Theme.outline
        border.width: 1
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 1
        spacing: 0

        Repeater {
            model: root.model

            delegate: PageTabButton {
                id: segment

                required property int index
                required property var modelData

                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: implicitWidth
                implicitWidth: content.implicitWidth + 32
                text: modelData
                chosen: index === root.currentIndex
                onClicked: {
                    root.currentIndex = index;
                    root.activated(index);
                }

                background: Item {
                    readonly property bool first: segment.index === 0
                    readonly property bool last: segment.index === root.model.length - 1

                    // Only the outer ends are rounded: a rounded fill plus a square patch on
                    // the inner side.
                    Rectangle {
                        anchors.fill: parent
                        radius: parent.first || parent.last ? height / 2 : 0
                        color: segment.chosen ? Theme.secondaryContainer : "transparent"
                    }
                    Rectangle {
                        visible: segment.chosen && parent.first !== parent.last
                        x: parent.first ? parent.width / 2 : 0
                        width: parent.width / 2
                        height: parent.height
                        color: Theme.secondaryContainer
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: parent.first || parent.last ? height / 2 : 0
                        color: Theme.ink
                        opacity: segment.down ? 0.1 : segment.hovered || segment.visualFocus ? 0.06 : 0
                    }
                    Rectangle {
                        width: 1
                        height: parent.height
                        color: Theme.outline
                        visible: !parent.first
                    }
                }

                // An id inside makes this item immediate; on a template without a style there is no
                // default item whose creation deferring would save.
                contentItem: Item { // qmllint disable deferred-property-id
                    Row {
                        id: content
                        anchors.centerIn: parent
                        spacing: 6

                        AppIcon {
                            visible: segment.chosen && root.showsCheck
                            anchors.verticalCenter: parent.verticalCenter
                            name: "check"
                            size: 18
                            color: Theme.onSecondaryContainer
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            // Larger text grows as far as the segment allows, never below 100 %.
                            width: Math.min(implicitWidth, segment.width - 16
                                            - (segment.chosen && root.showsCheck ? 24 : 0))
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 14
                            text: segment.text
                            font: Theme.body(14, 600, Theme.textScale)
                            color: segment.chosen ? Theme.onSecondaryContainer : Theme.ink
                            Accessible.ignored: true
                        }
                    }
                }
            }
        }
    }
}
