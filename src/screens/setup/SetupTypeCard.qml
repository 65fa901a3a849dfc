import QtQuick
import QtQuick.Layouts
import Veltora

// The choice between an exercise and a mock exam, two options of equal width side by side, or
// one above the other when a title would not fit on its line (large text in a narrow window).
AppCard {
    id: card

    required property SetupScreenState setup

    SectionTitle {
        Layout.fillWidth: true
        title: "Soort sessie"
    }

    GridLayout {
        id: options
        Layout.fillWidth: true
        columns: (width - columnSpacing) / 2 >= Math.max(exercise.titleWidth, exam.titleWidth) ? 2 : 1
        // As wide as side by side whatever the columns: the width it is given decides them.
        Layout.preferredWidth: exercise.implicitWidth + columnSpacing + exam.implicitWidth
        columnSpacing: 12
        rowSpacing: 12

        SetupTypeOption {
            id: exercise
            objectName: "exerciseOption"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            title: "Oefenen"
            subtitle: "Direct uitleg per vraag"
            iconName: "edit_note"
            chosen: !card.setup.exam
            onClicked: card.setup.chooseExam(false)
        }
        SetupTypeOption {
            id: exam
            objectName: "examOption"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            title: "Proefexamen"
            subtitle: card.setup.canDoExam
                      // Qt 6.4's qmllint knows no 64-bit integer type, which this property of the state has.
                      ? "%1 vragen, als het echte examen".arg(card.setup.examQuestionLimit) // qmllint disable type
                      : "Niet in de demo"
            iconName: "timer"
            enabled: card.setup.canDoExam
            chosen: card.setup.exam
            onClicked: card.setup.chooseExam(true)
        }
    }
}
