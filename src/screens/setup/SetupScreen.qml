pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltora

// Sets up one exercise or mock exam for a product. Large windows show the summary and the start
// button in a card beside the choices; smaller ones in a bar fixed under them.
Page {
    id: page

    required property var product
    required property bool openAsExam

    readonly property bool large: Breakpoints.isLarge(Window.width)

    background: Rectangle {
        color: Theme.pageBackground
    }

    SetupScreenState {
        id: state
        objectName: "setupState"
        product: page.product
        openAsExam: page.openAsExam
    }

    header: TitleBar {
        title: "Nieuwe sessie"
        showBack: true
        onBack: Navigator.pop()
    }

    Spinner {
        anchors.centerIn: parent
        visible: state.loading
        running: visible
    }

    ErrorView {
        anchors.fill: parent
        visible: !state.loading && !state.loaded
        text: state.errorText
        onRetry: state._retry()
    }

    Flickable {
        id: scroller
        objectName: "setupScroller"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: bottomBar.visible ? bottomBar.top : parent.bottom
        visible: state.loaded && !state.loading
        clip: true
        contentHeight: body.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        PageBody {
            id: body
            width: scroller.width
            maxWidth: page.large ? 1100 : 1000

            RowLayout {
                Layout.fillWidth: true
                spacing: 20

                ColumnLayout {
                    objectName: "setupContent"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 16

                    PageHeader {
                        Layout.fillWidth: true
                        Layout.bottomMargin: 4
                        title: state.productName
                        subtitle: "Stel je oefening of proefexamen in en start."
                    }
                    SetupTypeCard {
                        Layout.fillWidth: true
                        setup: state
                    }
                    SetupExamCard {
                        Layout.fillWidth: true
                        visible: state.exam
                        setup: state
                    }
                    SetupSubjectsCard {
                        Layout.fillWidth: true
                        visible: !state.exam
                        setup: state
                    }
                    SetupNumberCard {
                        Layout.fillWidth: true
                        visible: !state.exam
                        setup: state
                    }
                }

                SetupSummaryCard {
                    objectName: "setupSummaryCard"
                    Layout.preferredWidth: 320
                    Layout.alignment: Qt.AlignTop
                    visible: page.large
                    setup: state
                }
            }
        }
    }

    SetupBottomBar {
        id: bottomBar
        objectName: "setupBottomBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: !page.large && state.loaded && !state.loading
        setup: state
    }
}
