// Its components are built by a Loader or a view in a context of their own, which Qt 6.4
// refuses for bound components; qmllint then cannot see the ids they read from this file.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import QtQuick.Layouts
import Veltora

// The loaded history: heading, statistics, trend, filters and rows, in a list that can always be
// pulled down to refresh, also when it is shorter than the tab. Rows are built only as they
// come into view, and share one "Meer" menu.
ListView {
    id: list
    objectName: "scoresList"

    required property ScoresTabState screen
    // How far the page must be pulled before letting go refreshes it.
    readonly property real pullThreshold: 72
    readonly property real pulled: Math.max(0, originY - contentY)
    readonly property bool pulledFarEnough: pulled >= pullThreshold

    // The column of the page's content, as PageBody places it.
    readonly property real padding: Breakpoints.isWide(Window.width) ? 24 : 16
    readonly property real frameWidth: Math.min(width, 1000)
    readonly property real columnX: (width - frameWidth) / 2 + padding
    readonly property real columnWidth: Math.max(0, frameWidth - 2 * padding)

    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.DragOverBounds
    // A row that scrolls out is refilled for the next one that scrolls in.
    reuseItems: true
    // The list scrolls by keys like a page, not by moving a current row.
    keyNavigationEnabled: false
    currentIndex: -1
    onCountChanged: currentIndex = -1
    T.ScrollBar.vertical: AppScrollBar {}

    model: screen.rows

    onDragEnded: if (pulledFarEnough) screen.reload()

    // The header grows after the load (the trend arrives), with a filter and after a deletion.
    // A list at its top stays at its top, so that the growth goes down, not up out of view.
    property bool keptAtTop: true
    onContentYChanged: keptAtTop = contentY <= originY + 0.5
    onOriginYChanged: if (keptAtTop) backToTop.restart()
    // Moved once the list has laid itself out: a move in the middle of its layout makes it ask
    // for rows the model no longer has.
    Timer {
        id: backToTop
        interval: 0
        onTriggered: if (list.keptAtTop) list.contentY = list.originY
    }

    // Moves the keyboard focus to a row (or its "Meer" button), scrolled into view first so
    // that the row exists.
    function focusRow(index, toMore) {
        if (count === 0)
            return
        const row = Math.max(0, Math.min(count - 1, index))
        positionViewAtIndex(row, ListView.Contain)
        const entry = itemAtIndex(row) as ScoreHistoryEntry
        if (!entry)
            return
        if (toMore)
            entry.focusMore()
        else
            entry.focusResult()
    }

    ScrollKeys {
        flickable: list
    }

    // The pull indicator above the content.
    Item {
        parent: list
        width: list.width
        height: list.pulled
        visible: list.pulled > 0

        Spinner {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 12
            running: list.pulledFarEnough
            opacity: Math.min(1, list.pulled / list.pullThreshold)
        }
    }

    header: PageBody {
        // Where Shift+Tab goes from the first row.
        readonly property Item lastControl: courseFilter

        width: list.width
        maxWidth: 1000
        bottomPadding: list.count > 0 ? 16 : padding

        PageHeader {
            Layout.fillWidth: true
            title: "Scores"
            subtitle: "Al je oefeningen en proefexamens."
        }

        ResultTilesRow {
            Layout.fillWidth: true
            tiles: list.screen.tiles
        }

        BankCard {
            Layout.fillWidth: true
            bank: list.screen.bank
        }

        ScoreTrendCard {
            Layout.fillWidth: true
            screen: list.screen
        }

        Flow {
            Layout.fillWidth: true
            spacing: 12

            SegmentedControl {
                objectName: "scoresFilter"
                width: Math.min(implicitWidth, list.columnWidth)
                showsCheck: false
                model: ["Alles", "Oefeningen", "Examens"]
                currentIndex: list.screen.filterIndex
                onActivated: (index) => list.screen.filterIndex = index
            }
            AppComboBox {
                id: courseFilter
                objectName: "courseFilter"
                width: Math.min(implicitWidth, list.columnWidth)
                model: list.screen.courses
                currentIndex: list.screen.courseIndex
                onActivated: (index) => list.screen.courseIndex = index
            }
        }

        AppCard {
            Layout.fillWidth: true
            visible: list.screen.empty

            BodyText {
                Layout.fillWidth: true
                text: "Nog geen resultaten. Maak een oefening of examen om je score te zien."
                color: Theme.inkFaint
            }
        }
    }

    // The list is made anew without a deleted result: the focus, which was on that row's
    // "Meer", goes to the row that took its place (or the last).
    Connections {
        target: list.screen
        function onDeleted(row) { list.focusRow(row, true) }
    }

    delegate: ScoreHistoryEntry {
        width: list.width
        count: list.count
        columnX: list.columnX
        columnWidth: list.columnWidth
        viewHeight: list.height
        onOpen: (index) => list.screen.openResult(index)
        onMoreRequested: (index, anchor) => {
            rowMenu.row = index;
            rowMenu.opener = anchor;
            rowMenu.popup(anchor, 0, anchor.height);
        }
        onDeleteRequested: (index) => list.screen.deleteResult(index)
        onFocused: (index) => list.positionViewAtIndex(index, ListView.Contain)
        onMoveRequested: (index, toMore) => list.focusRow(index, toMore)
        onLeftUpward: list.headerItem?.lastControl.forceActiveFocus(Qt.BacktabFocusReason)
    }

    footer: Item {
        width: list.width
        height: list.padding
    }

    Menu {
        id: rowMenu
        objectName: "rowMenu"

        property int row: -1
        // The "Meer" button that opened the menu. A closing popup gives the focus back to the
        // window's focus scopes, which would put it on whichever row had it last; it goes back
        // to this button.
        property Item opener

        onClosed: {
            if (opener)
                opener.forceActiveFocus(Qt.TabFocusReason);
            opener = null;
        }

        AppMenuItem {
            text: "Bekijk de antwoorden"
            Accessible.name: text
            onTriggered: list.screen.reviewResult(rowMenu.row)
        }
        AppMenuItem {
            text: "Verwijderen"
            Accessible.name: text
            onTriggered: list.screen.deleteResult(rowMenu.row)
        }
    }
}
