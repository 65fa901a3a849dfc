pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Veltora

// A main subject with a three-state check box for all its subjects; its header folds the list
// of subjects out and in.
Rectangle {
    id: tile

    required property SetupScreenState setup
    required property var modelData
    required property int index

    readonly property int checkState: setup.mainCheckStates[index] ?? Qt.Unchecked
    readonly property bool expanded: setup.expandedIds.includes(modelData.subjectId)

    implicitHeight: column.implicitHeight + 2 * border.width
    radius: 16
    color: Theme.surface
    border.color: checkState !== Qt.Unchecked ? Theme.accent : Theme.border
    border.width: checkState !== Qt.Unchecked ? 1.5 : 1

    ColumnLayout {
        id: column
        x: tile.border.width
        y: tile.border.width
        width: tile.width - 2 * tile.border.width
        spacing: 0

        Pressable {
            id: header
            objectName: "mainHeader" + tile.modelData.subjectId
            Layout.fillWidth: true
            padding: 12
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            onClicked: tile.setup.toggleExpanded(tile.modelData.subjectId)

            Accessible.name: tile.modelData.name
            Accessible.description: tile.expanded ? "Inklappen" : "Uitklappen"
            // Reported as expanded or collapsed (see accessible_items.h).
            readonly property bool accessibleExpanded: tile.expanded

            // An id inside makes this item immediate; on a template without a style there is no
            // default item whose creation deferring would save.
            contentItem: RowLayout { // qmllint disable deferred-property-id
                spacing: 12

                Item {
                    implicitWidth: mainCheck.implicitWidth
                    implicitHeight: mainCheck.implicitHeight

                    // A disabled box still belongs to the box, not to the header that folds.
                    MouseArea {
                        anchors.fill: parent
                        enabled: !mainCheck.enabled
                    }
                    AppCheckBox {
                        id: mainCheck
                        objectName: "mainCheck" + tile.modelData.subjectId
                        Accessible.name: tile.modelData.name
                        tristate: true
                        // The state decides the check state; the box only reports the tap.
                        nextCheckState: () => checkState
                        checkState: tile.checkState
                        enabled: tile.modelData.hasQuestions
                        onClicked: tile.setup.tapMainCheck(tile.modelData.subjectId)
                    }
                }
                RoundedImage {
                    url: tile.modelData.imageUrl
                    size: 38
                    radius: 8
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    BodyText {
                        Layout.fillWidth: true
                        text: tile.modelData.name
                        weight: 600
                    }
                    BodyText {
                        Layout.fillWidth: true
                        text: "%1 vragen · %2 onderwerpen".arg(tile.modelData.questionCount)
                                                          .arg(tile.modelData.subjectCount)
                        size: 12
                        color: Theme.inkFaint
                    }
                }
                AppIcon {
                    name: tile.expanded ? "expand_less" : "expand_more"
                    color: Theme.inkMuted
                }
            }

            background: Rectangle {
                radius: 16
                color: Theme.ink
                opacity: header.visualFocus ? 0.08 : header.hovered ? 0.04 : 0
            }
        }

        AppDivider {
            Layout.fillWidth: true
            visible: tile.expanded
        }

        Repeater {
            model: tile.expanded ? tile.modelData.subjects : []

            SetupSubjectRow {
                Layout.fillWidth: true
                setup: tile.setup
            }
        }

        Item {
            visible: tile.expanded
            implicitHeight: 6
        }
    }
}
