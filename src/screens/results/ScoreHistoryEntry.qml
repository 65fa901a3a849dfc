import QtQuick
import QtQuick.Layouts
import Veltora

// One row of the history list with its slice of the card around the rows: the first slice
// has the card's rounded top, the last its rounded bottom, the others only its sides. The list
// builds these as they scroll into view, so a long history costs no more than a screenful.
FocusScope {
    id: entry

    required property int index
    required property var model
    // The list's row count and the column the page's content sits in.
    required property int count
    required property real columnX
    required property real columnWidth
    // The list's height, for moving by a screen with Page Up and Page Down.
    required property real viewHeight

    readonly property bool first: index === 0
    readonly property bool last: index === count - 1
    // The card's inner padding above the first and below the last row.
    readonly property real inner: 8
    // Room for the card's shadow below the last row.
    readonly property real shadow: 4

    signal open(int index)
    signal moreRequested(int index, Item anchor)
    signal deleteRequested(int index)
    // The row took the keyboard focus; the list scrolls it into view.
    signal focused(int index)
    // A key asked for the focus on another row of the list, on the row or its "Meer" button.
    signal moveRequested(int index, bool toMore)
    // Shift+Tab on the first row: back to the controls above the rows.
    signal leftUpward()

    function focusMore() {
        resultRow.focusMore();
    }
    // The row itself, also in a reused row whose "Meer" button had the focus last.
    function focusResult() {
        resultRow.forceActiveFocus(Qt.TabFocusReason);
    }

    // The list builds rows as they come into view and reuses those that leave it, so a row's
    // place among its siblings says nothing of its index. The Tab order and the order a screen
    // reader reads both follow that place: put the row right after the nearest row before it
    // that exists (or before the nearest after it). Each row placed so keeps the rows that exist
    // in their order, whatever order the list builds them in.
    function settle() {
        const view = ListView.view
        if (!view)
            return
        // The rows that exist lie within a screenful or two of each other.
        const reach = 100
        for (let i = index - 1; i >= Math.max(0, index - reach); --i) {
            const before = view.itemAtIndex(i)
            if (before && before !== entry) {
                ScreenReader.placeAfter(entry, before)
                return
            }
        }
        for (let i = index + 1; i < Math.min(count, index + reach + 1); ++i) {
            const after = view.itemAtIndex(i)
            if (after && after !== entry) {
                ScreenReader.placeBefore(entry, after)
                return
            }
        }
    }
    Component.onCompleted: settle()
    onIndexChanged: settle()
    ListView.onReused: settle()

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
            id: resultRow
            focus: true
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
            onActiveFocusChanged: if (activeFocus) entry.focused(entry.index)
            onMoreFocused: entry.focused(entry.index)

            // Up and Down move between rows, Page Up and Page Down by a screen, Home and End
            // to the first and the last row; the "Meer" button passes them on to its row.
            // Tab and Shift+Tab go from row to row in the list's order: rows the list reuses
            // need not lie next to each other in the focus chain, nor exist yet.
            Keys.onPressed: (event) => {
                const page = Math.max(1, Math.floor(entry.viewHeight / Math.max(1, entry.height)) - 1)
                let target = -1
                if (event.key === Qt.Key_Tab && resultRow.moreHasFocus && !entry.last) {
                    event.accepted = true
                    entry.moveRequested(entry.index + 1, false)
                    return
                }
                if (event.key === Qt.Key_Backtab && !resultRow.moreHasFocus) {
                    event.accepted = true
                    if (entry.first)
                        entry.leftUpward()
                    else
                        entry.moveRequested(entry.index - 1, true)
                    return
                }
                switch (event.key) {
                case Qt.Key_Up: target = entry.index - 1; break
                case Qt.Key_Down: target = entry.index + 1; break
                case Qt.Key_PageUp: target = entry.index - page; break
                case Qt.Key_PageDown: target = entry.index + page; break
                case Qt.Key_Home: target = 0; break
                case Qt.Key_End: target = entry.count - 1; break
                default: return
                }
                event.accepted = true
                entry.moveRequested(target, false)
            }
        }
    }
}
