import QtQuick
import Veltora
import QtQuick.Layouts

// One product: picture, name, site and validity, and the buttons that open its setup.
AppCard {
    id: card

    // {name, imageUrl, meta, canDoExam}
    required property var product
    property bool multiColumn
    property int cardIndex

    signal exercise
    signal exam

    spacing: 14

    RowLayout {
        spacing: 14
        Layout.fillWidth: true

        RoundedImage {
            url: card.product.imageUrl
            size: 52
            radius: 10
            iconName: "menu_book"
            Layout.alignment: Qt.AlignTop
        }

        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true

            BodyText {
                text: card.product.name
                color: Theme.ink
                size: 15.5
                weight: 600
                lineHeightFactor: 1.3
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }

            Flow {
                spacing: 12
                visible: card.product.meta.length > 0
                Layout.fillWidth: true

                Repeater {
                    model: card.product.meta

                    delegate: BodyText {
                        required property string modelData
                        text: modelData
                        color: Theme.inkFaint
                        size: 12.5
                    }
                }
            }
        }
    }

    Item {
        visible: card.multiColumn
        Layout.fillHeight: true
    }

    // Side by side, each half the card; one under the other, each the card's width, when a
    // label would not fit its half whole (large text on a narrow window).
    GridLayout {
        readonly property bool stacked: examButton.visible
                                        && Math.max(exerciseButton.implicitWidth, examButton.implicitWidth)
                                           > (width - columnSpacing) / 2
        columns: stacked ? 1 : 2
        columnSpacing: 10
        rowSpacing: 10
        Layout.fillWidth: true

        FilledButton {
            id: exerciseButton
            objectName: "exerciseButton"
            text: "Oefenen"
            // Every card has these two buttons: the description says which product they start.
            Accessible.description: card.product.name
            iconName: "edit_note"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            onClicked: card.exercise()
        }

        OutlinedButton {
            id: examButton
            objectName: "examButton"
            visible: card.product.canDoExam
            text: "Examen"
            Accessible.description: card.product.name
            iconName: "timer"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            onClicked: card.exam()
        }
    }
}
