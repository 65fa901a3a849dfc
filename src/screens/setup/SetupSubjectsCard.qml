pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Veltora

// The exercise's subjects: one folding tile per main subject.
AppCard {
    id: card

    required property SetupScreenState setup

    SectionTitle {
        Layout.fillWidth: true
        title: "Onderwerpen"
        trailing: "%1 gekozen".arg(card.setup.selectedCount)
    }

    Repeater {
        model: card.setup.mainSubjects

        SetupMainSubjectTile {
            Layout.fillWidth: true
            setup: card.setup
        }
    }
}
