import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltora

// The loaded history: heading, statistics, filter and rows, on a page that can always be
// pulled down to refresh, also when it is shorter than the tab.
Flickable {
    id: flick

    required property ScoresTabState screen
    // How far the page must be pulled before letting go refreshes it.
    readonly property real pullThreshold: 72
    readonly property bool pulledFarEnough: -contentY >= pullThreshold

    contentWidth: width
    // One pixel more than the view, so that a short page can still be dragged.
    contentHeight: Math.max(body.implicitHeight, height + 1)
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.DragOverBounds
    ScrollBar.vertical: ScrollBar {}

    onDragEnded: if (pulledFarEnough) screen.reload()

    ScrollKeys {
        flickable: flick
    }

    // The pull indicator above the content.
    Item {
        width: flick.width
        height: Math.max(0, -flick.contentY)
        y: flick.contentY
        visible: flick.contentY < 0

        Spinner {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 12
            running: flick.pulledFarEnough
            opacity: Math.min(1, -flick.contentY / flick.pullThreshold)
        }
    }

    PageBody {
        id: body
        width: flick.width
        maxWidth: 1000

        PageHeader {
            Layout.fillWidth: true
            title: "Scores"
            subtitle: "Al je oefeningen en proefexamens."
        }

        ResultTilesRow {
            Layout.fillWidth: true
            tiles: flick.screen.tiles
        }

        SegmentedControl {
            objectName: "scoresFilter"
            Layout.alignment: Qt.AlignLeft
        showsCheck: false
            model: ["Alles", "Oefeningen", "Examens"]
            currentIndex: flick.screen.filterIndex
            onActivated: (index) => flick.screen.filterIndex = index
        }

        AppCard {
            Layout.fillWidth: true
            visible: flick.screen.empty

            BodyText {
                Layout.fillWidth: true
                text: "Nog geen resultaten. Maak een oefening of examen om je score te zien."
                color: Theme.inkFaint
            }
        }

        AppCard {
            objectName: "resultRows"
            Layout.fillWidth: true
            visible: !flick.screen.empty
            padding: 8
            spacing: 0

            Repeater {
                model: flick.screen.rows

                ColumnLayout {
                    id: entry

                    required property int index
                    required property var model

                    Layout.fillWidth: true
                    spacing: 0

                    AppDivider {
                        Layout.fillWidth: true
                        Layout.leftMargin: 12
                        Layout.rightMargin: 12
                        visible: entry.index > 0
                    }
                    ResultRow {
                        Layout.fillWidth: true
                        percentText: entry.model.percentText
                        passed: entry.model.passed
                        productName: entry.model.productName
                        isExam: entry.model.isExam
                        kind: entry.model.kind
                        dateLine: entry.model.dateLine
                        onOpen: flick.screen.openResult(entry.index)
                        onDeleteRequested: flick.screen.deleteResult(entry.index)
                    }
                }
            }
        }
    }
}
