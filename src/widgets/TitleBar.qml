import QtQuick
import Veltora
import QtQuick.Layouts
import QtQuick.Templates as T

// The app bar: a surface, a start-aligned display title with an optional subtitle, an optional back
// button, trailing actions, and a hairline below.
T.ToolBar {
    id: control

    property string title
    property string subtitle
    property bool showBack: false
    // Actions at the end, e.g. IconButtons.
    default property alias trailing: trailingRow.data
    // Shown between the back button and the title (a logo, say).
    property alias leading: leadingRow.data

    signal back()

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    // Grows with larger text; titles wrap rather than lose their end.
    implicitHeight: Math.max(64, implicitContentHeight + topPadding + bottomPadding + 16)
    leftPadding: showBack ? 8 : 16
    rightPadding: 8
    bottomPadding: 1
    Accessible.role: Accessible.ToolBar
    Accessible.name: title

    // An id inside makes this item immediate; on a template without a style there is no
    // default item whose creation deferring would save.
    contentItem: RowLayout { // qmllint disable deferred-property-id
        spacing: 8

        IconButton {
            visible: control.showBack
            iconName: "arrow_back"
            tooltip: "Terug"
            color: Theme.ink
            onClicked: control.back()
        }
        Row {
            id: leadingRow
            Layout.alignment: Qt.AlignVCenter
            visible: children.length > 0
            spacing: 8
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 0

            DisplayText {
                id: titleText
                objectName: "titleText"

                readonly property real fullSize: 19
                // The title wraps between its words, never inside one: where its widest word is
                // wider than the room (large text beside the quiz's timer in a narrow window,
                // "Proefexa|men"), the title is drawn as much smaller as that word needs.
                readonly property real widestWord: WidgetRules.widestWord(
                                                        control.title,
                                                        Theme.display(fullSize, weight, Theme.textScale))

                Layout.fillWidth: true
                visible: control.title !== ""
                text: control.title
                size: widestWord > width && width > 0
                      ? Math.floor(fullSize * width / widestWord * 10) / 10 : fullSize
                wrapMode: Text.Wrap
            }
            BodyText {
                Layout.fillWidth: true
                visible: control.subtitle !== ""
                text: control.subtitle
                size: 12
                color: Theme.inkFaint
                wrapMode: Text.Wrap
            }
        }
        Row {
            id: trailingRow
            Layout.alignment: Qt.AlignVCenter
            spacing: 4
        }
    }

    background: Rectangle {
        color: Theme.surface
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: Theme.hairline
        }
    }
}
