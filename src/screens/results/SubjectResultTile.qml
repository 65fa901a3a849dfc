import QtQuick
import QtQuick.Layouts
import Veltora

// One main subject's score with its bar; folds out its sub-subjects when it has any.
ColumnLayout {
    id: tile

    // {name, scoreText, passed, correct, total, subjects: [{name, countText, correct, total}]}
    required property var subject
    property bool expanded: false
    readonly property bool foldable: subject.subjects.length > 0

    spacing: 6

    Item {
        Layout.fillWidth: true
        implicitHeight: head.implicitHeight

        ColumnLayout {
            id: head
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 6

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                BodyText {
                    Layout.fillWidth: true
                    text: tile.subject.name
                    // Names come from the service: shown as they are, never as markup.
                    textFormat: Text.PlainText
                    weight: 600
                }
                BodyText {
                    text: tile.subject.scoreText
                    size: 12
                    weight: 600
                    color: tile.subject.passed ? Theme.success : Theme.danger
                    wrapMode: Text.NoWrap
                }
                AppIcon {
                    visible: tile.foldable
                    name: tile.expanded ? "expand_less" : "expand_more"
                    size: 20
                    color: Theme.inkMuted
                }
            }
            ScoreBar {
                Layout.fillWidth: true
                correct: tile.subject.correct
                total: tile.subject.total
            }
        }

        MouseArea {
            id: toggle
            anchors.fill: parent
            enabled: tile.foldable
            cursorShape: tile.foldable ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: tile.expanded = !tile.expanded
        }

        // The fold is reachable by keyboard too.
        activeFocusOnTab: tile.foldable
        Keys.onSpacePressed: tile.expanded = !tile.expanded
        Keys.onReturnPressed: tile.expanded = !tile.expanded
        Accessible.role: tile.foldable ? Accessible.Button : Accessible.StaticText
        Accessible.name: tile.subject.name + " " + tile.subject.scoreText
        Accessible.onPressAction: if (tile.foldable) tile.expanded = !tile.expanded
        // Reported as expanded or collapsed when it folds (see accessible_items.h).
        property var accessibleExpanded: tile.foldable ? tile.expanded : undefined

        Rectangle {
            anchors.fill: parent
            anchors.margins: -4
            radius: 8
            color: "transparent"
            border.color: Theme.accent
            border.width: 2
            visible: parent.activeFocus
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        visible: tile.expanded
        spacing: 8

        Repeater {
            model: tile.expanded ? tile.subject.subjects : []

            ColumnLayout {
                id: part

                required property var modelData

                Layout.fillWidth: true
                spacing: 4

                RowLayout {
                    Layout.fillWidth: true
                    BodyText {
                        Layout.fillWidth: true
                        text: part.modelData.name
                        // Names come from the service: shown as they are, never as markup.
                        textFormat: Text.PlainText
                        color: Theme.inkMuted
                    }
                    BodyText {
                        text: part.modelData.countText
                        size: 12
                        color: Theme.inkFaint
                        wrapMode: Text.NoWrap
                    }
                }
                ScoreBar {
                    Layout.fillWidth: true
                    correct: part.modelData.correct
                    total: part.modelData.total
                }
            }
        }
    }
}
