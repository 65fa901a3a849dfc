import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The outcome of one handed-in test. The quiz hands over `detail`; the scores tab gives only
// `userTestId` and the page loads the rest.
Page {
    id: root

    property var detail
    property int userTestId
    // Score card, tiles and actions beside the subjects from 1000 wide on.
    readonly property bool twoColumns: Breakpoints.isLarge(Window.width)

    background: Rectangle { color: Theme.pageBackground }

    ResultScreenState {
        id: result
        detail: root.detail
        userTestId: root.userTestId
    }

    header: TitleBar {
        title: "Uitslag"
        showBack: true
        onBack: result.back()
    }

    Spinner {
        objectName: "busy"
        anchors.centerIn: parent
        visible: result.loading
        running: visible
    }

    ErrorView {
        anchors.fill: parent
        visible: result.failed
        text: result.errorText
        onRetry: result.retry()
    }

    Flickable {
        id: flick
        anchors.fill: parent
        visible: result.ready
        contentWidth: width
        contentHeight: body.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ScrollKeys {
            flickable: flick
        }

        PageBody {
            id: body
            width: flick.width
            maxWidth: 1100

            PageHeader {
                Layout.fillWidth: true
                title: result.title
                subtitle: result.subtitle
            }

            GridLayout {
                id: grid
                objectName: "resultColumns"
                Layout.fillWidth: true
                columns: root.twoColumns ? 2 : 1
                columnSpacing: 16
                rowSpacing: 16

                readonly property real unit: (width - columnSpacing) / 11

                ColumnLayout {
                    objectName: "resultMainColumn"
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: !root.twoColumns
                    Layout.preferredWidth: root.twoColumns ? grid.unit * 5 : -1
                    spacing: 16

                    ResultScoreCard {
                        Layout.fillWidth: true
                        screen: result
                    }
                    ResultTilesRow {
                        Layout.fillWidth: true
                        tiles: result.tiles
                    }
                    ResultActionsCard {
                        Layout.fillWidth: true
                        screen: result
                    }
                }

                ResultSubjectsCard {
                    objectName: "resultSubjectsCard"
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: !root.twoColumns
                    Layout.preferredWidth: root.twoColumns ? grid.unit * 6 : -1
                    screen: result
                }
            }
        }
    }
}
