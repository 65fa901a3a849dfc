import QtQuick
import QtQuick.Layouts
import Veltora

// One subject of an unfolded main subject; subjects without questions cannot be chosen.
Pressable {
    id: row

    required property SetupScreenState setup
    required property var modelData
    readonly property bool selected: setup.selectedIds.includes(modelData.subjectId)

    enabled: modelData.questionCount > 0
    focusPolicy: Qt.NoFocus
    leftPadding: 38
    rightPadding: 14
    topPadding: 2
    bottomPadding: 2
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    onClicked: setup._toggleSub(modelData.subjectId, !selected)

    // A screen reader finds the check box instead.
    Accessible.name: modelData.name
    Accessible.ignored: true

    contentItem: RowLayout {
        spacing: 10

        AppCheckBox {
            objectName: "subjectCheck" + row.modelData.subjectId
            Accessible.name: row.modelData.name
            // The state decides the check state; the box only reports the tap.
            nextCheckState: () => checkState
            checked: row.selected
            onClicked: row.setup._toggleSub(row.modelData.subjectId, !row.selected)
        }
        BodyText {
            Layout.fillWidth: true
            text: row.modelData.name
            color: row.enabled ? Theme.ink : Theme.inkFaint
        }
        BodyText {
            text: row.modelData.questionCount
            color: Theme.inkMuted
            wrapMode: Text.NoWrap
        }
    }
}
