import QtQuick
import QtQuick.Layouts
import Veltora

// One row of the history list with its slice of the card around the rows: the first slice
// has the card's rounded top, the last its rounded bottom, the others only its sides. The list
// builds these as they scroll into view, so a long history costs no more than a screenful.
Item {
    id: entry

    required property int index
    required property var model
    // The list's row count and the column the page's content sits in.
    required property int count
    required property real columnX
    required property real columnWidth

    readonly property bool first: index === 0
    readonly property bool last: index === count - 1
    // The card's inner padding above the first and below the last row.
    readonly property real inner: 8
    // Room for the card's shadow below the last row.
    readonly property real shadow: 4

    signal open(int index)
    signal moreRequested(int index, Item anchor)
    signal deleteRequested(int index)

    implicitHeight: (first ? inner : 0) + content.implicitHeight + (last ? inner + shadow : 0)

    Item {
        x: entry.columnX - 2
        width: entry.columnWidth + 4
        height: entry.height
        clip: true

        // The card's own surface, reaching past the slice where the card goes on.
        AppCard {
            x: 2
            y: entry.first ? 0 : -40
            width: entry.columnWidth
            height: entry.height + (entry.first ? 0 : 40) - (entry.last ? entry.shadow : -40)
            padding: 0
        }
    }

    ColumnLayout {
        id: content
        x: entry.columnX + entry.inner
        y: entry.first ? entry.inner : 0
        width: entry.columnWidth - 2 * entry.inner
        spacing: 0

        AppDivider {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            visible: !entry.first
        }
        ResultRow {
            Layout.fillWidth: true
            percentText: entry.model.percentText
            passed: entry.model.passed
            productName: entry.model.productName
            isExam: entry.model.isExam
            kind: entry.model.kind
            dateLine: entry.model.dateLine
            onOpen: entry.open(entry.index)
            onMoreRequested: (anchor) => entry.moreRequested(entry.index, anchor)
            onDeleteRequested: entry.deleteRequested(entry.index)
        }
    }
}
