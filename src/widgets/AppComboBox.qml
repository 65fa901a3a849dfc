pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Veltora

// A pill-shaped choice from a list, beside the segmented controls. Entries are plain text in
// the program's font (a name with "&" or "<" shows as it is), and a screen reader opens the
// list with the box's press action and chooses an entry with the entry's.
T.ComboBox {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 40
    leftPadding: 16
    rightPadding: 16 + indicator.width + 4
    font: Theme.body(14, 600, Theme.textScale)
    // The model is a list of texts. The box's own delegate model is not used (see the popup's
    // list), so the text shown is read from the model here.
    displayText: model && currentIndex >= 0 && currentIndex < model.length ? model[currentIndex] : ""
    Accessible.name: displayText
    Accessible.onPressAction: popup.visible ? popup.close() : popup.open()

    contentItem: Text {
        text: control.displayText
        textFormat: Text.PlainText
        font: control.font
        color: Theme.ink
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        Accessible.ignored: true
    }

    indicator: AppIcon {
        x: control.width - width - 12
        y: (control.height - height) / 2
        name: "expand_more"
        size: 20
        color: Theme.inkMuted
    }

    background: Rectangle {
        radius: height / 2
        color: control.down || control.hovered ? Theme.hairline : Theme.surface
        border.color: control.visualFocus ? Theme.accentDark : Theme.outline
        border.width: control.visualFocus ? 2 : 1
    }

    // An id inside makes this item immediate; on a template without a style there is no
    // default item whose creation deferring would save.
    popup: T.Popup { // qmllint disable deferred-property-id
        y: control.height + 4
        width: Math.max(control.width, 220)
        implicitHeight: Math.min(contentItem.implicitHeight + topPadding + bottomPadding, 360)
        padding: 6

        // The list builds its own entries from the model rather than taking the box's
        // delegateModel: Qt 6.4 destroys a box's entries after the list they were in, and the
        // last of them then touches the list that is gone.
        contentItem: ListView { // qmllint disable deferred-property-id
            clip: true
            implicitHeight: contentHeight
            model: control.model
            currentIndex: control.highlightedIndex
            boundsBehavior: Flickable.StopAtBounds

            delegate: T.ItemDelegate {
                id: entry

                required property int index
                required property string modelData

                width: ListView.view ? ListView.view.width : implicitWidth
                implicitWidth: label.implicitWidth + leftPadding + rightPadding
                implicitHeight: Math.max(44, label.implicitHeight + topPadding + bottomPadding)
                padding: 12
                leftPadding: 16
                highlighted: control.highlightedIndex === index
                Accessible.name: modelData
                Accessible.selectable: true
                Accessible.selected: control.currentIndex === index
                // Chosen by a tap or a screen reader's press: the owner moves the box's index.
                function choose() {
                    control.activated(index)
                    control.popup.close()
                }
                onClicked: choose()
                Accessible.onPressAction: choose()

                contentItem: Text { // qmllint disable deferred-property-id
                    id: label
                    text: entry.modelData
                    textFormat: Text.PlainText
                    font: control.font
                    color: control.currentIndex === entry.index ? Theme.accentDark : Theme.ink
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
                background: Rectangle {
                    color: entry.highlighted || entry.visualFocus ? Theme.hairline : "transparent"
                }
            }
        }
        background: Rectangle {
            radius: 14
            color: Theme.surface
            border.color: Theme.outline
        }
    }
}
