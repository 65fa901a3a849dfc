import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Veltora

// The exercise's number of questions: a slider from 1 to the bound, the single 1, or a hint.
AppCard {
    id: card

    required property SetupScreenState setup
    // Qt 6.4's qmllint knows no 64-bit integer type, which these properties of the state have.
    readonly property int bound: setup.maxQuestions // qmllint disable type
    readonly property int count: setup.questionCount // qmllint disable type

    SectionTitle {
        Layout.fillWidth: true
        title: "Aantal vragen"
        trailing: card.bound >= 1 ? "max %1".arg(card.bound) : ""
    }

    RowLayout {
        Layout.fillWidth: true
        visible: card.bound >= 1
        spacing: 16

        DisplayText {
            objectName: "questionCount"
            Layout.minimumWidth: 40
            text: card.count
            size: 26
            color: Theme.accent
            wrapMode: Text.NoWrap
        }
        AppSlider {
            id: slider
            objectName: "questionSlider"
            Layout.fillWidth: true
            visible: card.bound >= 2
            label: "Aantal vragen"
            valueText: card.count
            from: 1
            to: Math.max(2, card.bound)
            stepSize: 1
            snapMode: T.Slider.SnapAlways
            onMoved: card.setup.setSliderValue(value)

            // Follows the state even after the student moved it.
            Binding on value {
                value: card.count
            }
        }
    }

    BodyText {
        objectName: "numberHint"
        Layout.fillWidth: true
        visible: card.bound < 1
        text: "Kies eerst een of meer onderwerpen."
        color: Theme.inkFaint
    }
}
