import QtQuick
import QtQuick.Layouts
import Veltora

// One result of the history. A tap opens it; a long press, the Delete key or the "Meer" menu's
// "Verwijderen" asks to delete it.
Pressable {
    id: row

    property string percentText
    property bool passed
    property string productName
    property bool isExam
    property string kind
    property string dateLine

    signal open()
    signal deleteRequested()
    // The "Meer" button: the list opens its menu for this row at `anchor`.
    signal moreRequested(Item anchor)
    // The "Meer" button took the keyboard focus.
    signal moreFocused()

    readonly property bool moreHasFocus: more.activeFocus

    function focusMore() {
        more.forceActiveFocus(Qt.BacktabFocusReason);
    }

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 12
    Accessible.name: productName + ", " + percentText + ", " + kind + ", " + dateLine

    onClicked: open()
    onPressAndHold: deleteRequested()
    Keys.onDeletePressed: deleteRequested()
    Keys.onReturnPressed: open()
    Keys.onEnterPressed: open()

    // The score, the name with its kind and date, and "Meer" in a row. With large text in a
    // narrow window, where the name's longest word would not fit beside the score, the score
    // goes above the name.
    // An id inside makes this item immediate; on a template without a style there is no
    // default item whose creation deferring would save.
    contentItem: GridLayout { // qmllint disable deferred-property-id
        id: content

        readonly property bool scoreAbove: WidgetRules.widestWord(row.productName, name.font)
                                           > width - score.width - more.width - 2 * columnSpacing
        columns: scoreAbove ? 2 : 3
        columnSpacing: 14
        rowSpacing: 8

        Rectangle {
            id: score
            Layout.row: 0
            Layout.column: 0
            // Square, and wide enough for its figure at any text size.
            Layout.preferredWidth: Math.max(52, Math.ceil(figure.implicitWidth) + 12)
            Layout.preferredHeight: Layout.preferredWidth
            Layout.alignment: content.scoreAbove ? Qt.AlignLeft : Qt.AlignVCenter
            radius: 14
            color: row.passed ? Theme.successSoft : Theme.dangerSoft

            DisplayText {
                id: figure
                anchors.centerIn: parent
                text: row.percentText
                size: 15
                color: row.passed ? Theme.success : Theme.danger
                wrapMode: Text.NoWrap
            }
        }

        ColumnLayout {
            Layout.row: content.scoreAbove ? 1 : 0
            Layout.column: content.scoreAbove ? 0 : 1
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 6

            BodyText {
                id: name
                Layout.fillWidth: true
                text: row.productName
                // Names come from the service: shown as they are, never as markup.
                textFormat: Text.PlainText
                weight: 600
                // A long name wraps rather than losing its end: names differ mostly there.
                wrapMode: Text.Wrap
            }
            Flow {
                Layout.fillWidth: true
                spacing: 8

                Pill {
                    label: row.kind
                    color: row.isExam ? Theme.warning : Theme.accentDark
                    background: row.isExam ? Theme.warningSoft : Theme.accentSoft
                }
                BodyText {
                    // Wraps onto the next line only when the row is too narrow.
                    width: Math.min(implicitWidth, parent.width)
                    height: Math.max(implicitHeight, 24)
                    verticalAlignment: Text.AlignVCenter
                    text: row.dateLine
                    textFormat: Text.PlainText
                    size: 12
                    color: Theme.inkFaint
                }
            }
        }

        IconButton {
            id: more
            Layout.row: 0
            Layout.column: content.scoreAbove ? 1 : 2
            Layout.rowSpan: content.scoreAbove ? 2 : 1
            Layout.alignment: Qt.AlignVCenter
            iconName: "more_vert"
            tooltip: "Meer"
            // Every row has one: the description says which result it is for.
            Accessible.description: row.productName + ", " + row.dateLine
            color: Theme.inkFaint
            onActiveFocusChanged: if (activeFocus) row.moreFocused()
            // The list holds one menu for all its rows.
            onClicked: row.moreRequested(this)
        }
    }

    background: Rectangle {
        radius: 14
        color: Theme.ink
        opacity: row.down ? 0.08 : row.visualFocus ? 0.08 : row.hovered ? 0.04 : 0
    }
}
