import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Veltora

// The outcome of one handed-in test. The quiz hands over `detail`; the scores tab gives only
// `userTestId` and the page loads the rest.
T.Page {
    id: root
    // A screen reader names the page by its title as the focus enters it.
    Accessible.role: Accessible.Pane
    Accessible.name: "Uitslag"

    property var detail
    // A real holds every id up to 2^53 exactly; an int would wrap above 2^31.
    property real userTestId
    // Score card, tiles and actions beside the subjects from 1000 wide on.
    readonly property bool twoColumns: Breakpoints.isLarge(Window.width)

    background: Rectangle { color: Theme.pageBackground }

    ResultScreenState {
        id: pageState
        detail: root.detail
        // Qt 6.4's qmllint knows no 64-bit integer type, which this property of the state has.
        userTestId: root.userTestId // qmllint disable type
    }

    header: TitleBar {
        title: "Uitslag"
        showBack: true
        onBack: pageState.back()
    }

    Spinner {
        objectName: "busy"
        anchors.centerIn: parent
        visible: pageState.loading
        running: visible
    }

    ErrorView {
        anchors.fill: parent
        visible: pageState.failed
        text: pageState.errorText
        onRetry: pageState.retry()
    }

    Flickable {
        id: flick
        anchors.fill: parent
        visible: pageState.ready
        contentWidth: width
        contentHeight: body.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        T.ScrollBar.vertical: AppScrollBar {}

        ScrollKeys {
            flickable: flick
        }

        PageBody {
            id: body
            width: flick.width
            maxWidth: 1100

            PageHeader {
                Layout.fillWidth: true
                title: pageState.title
                subtitle: pageState.subtitle
            }

            // Placed by hand: widths that follow the frame's width inside a layout would make
            // the layout lay itself out again and again.
            Item {
                id: columns
                objectName: "resultColumns"
                Layout.fillWidth: true
                implicitHeight: root.twoColumns
                                ? Math.max(mainColumn.implicitHeight, subjectsCard.implicitHeight)
                                : mainColumn.implicitHeight + spacing + subjectsCard.implicitHeight

                readonly property real spacing: 16
                // Five parts for the left column, six for the right.
                readonly property real unit: (width - spacing) / 11

                ColumnLayout {
                    id: mainColumn
                    objectName: "resultMainColumn"
                    width: root.twoColumns ? columns.unit * 5 : columns.width
                    spacing: 16

                    ResultScoreCard {
                        Layout.fillWidth: true
                        screen: pageState
                    }
                    ResultTilesRow {
                        Layout.fillWidth: true
                        tiles: pageState.tiles
                    }
                    ResultActionsCard {
                        Layout.fillWidth: true
                        screen: pageState
                    }
                }

                ResultSubjectsCard {
                    id: subjectsCard
                    objectName: "resultSubjectsCard"
                    x: root.twoColumns ? mainColumn.width + columns.spacing : 0
                    y: root.twoColumns ? 0 : mainColumn.height + columns.spacing
                    width: root.twoColumns ? columns.unit * 6 : columns.width
                    screen: pageState
                }
            }
        }
    }
}
