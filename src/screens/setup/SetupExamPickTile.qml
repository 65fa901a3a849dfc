import QtQuick
import QtQuick.Layouts
import Veltora

// One main subject to take the mock exam over; tapping anywhere on it picks it.
Pressable {
    id: tile

    required property SetupScreenState setup
    required property var modelData
    readonly property bool picked: setup.examMainId === modelData.subjectId

    focusPolicy: Qt.NoFocus
    padding: 10
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    onClicked: setup.pickExamMain(modelData.subjectId)

    Accessible.name: modelData.name
    Accessible.ignored: true

    contentItem: RowLayout {
        spacing: 12

        AppRadioButton {
            Accessible.name: tile.modelData.name
            // The state decides what is picked; the button only reports the tap (a picked
            // one stays picked, an unpicked one is picked by the same tap).
            checked: tile.picked
            onClicked: tile.setup.pickExamMain(tile.modelData.subjectId)
        }
        RoundedImage {
            url: tile.modelData.imageUrl
            size: 34
            radius: 8
        }
        BodyText {
            Layout.fillWidth: true
            text: tile.modelData.name
            weight: 600
        }
        BodyText {
            text: tile.modelData.questionCount
            color: Theme.inkMuted
            wrapMode: Text.NoWrap
        }
    }

    background: Rectangle {
        radius: 14
        color: tile.picked ? Theme.accentSoft : Theme.surface
        border.color: tile.picked ? Theme.accent : Theme.border
        border.width: 1
    }
}
