pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Veltora

// Sets up one exercise or mock exam for a product. Large windows show the summary and the start
// button in a card beside the choices; smaller ones in a bar fixed under them.
T.Page {
    id: page
    // A screen reader names the page by its title as the focus enters it.
    Accessible.role: Accessible.Pane
    Accessible.name: "Nieuwe sessie"

    required property var product
    required property bool openAsExam
    // Given by the result screen's "Oefen" button: the one subject to practise.
    property var practiseSubjectId: 0

    readonly property bool large: Breakpoints.isLarge(Window.width)
    // Transient messages float above the bottom bar when it shows (see Main.qml).
    readonly property real toastClearance: bottomBar.visible ? bottomBar.height : 0

    background: Rectangle {
        color: Theme.pageBackground
    }

    SetupScreenState {
        id: pageState
        objectName: "setupState"
        product: page.product
        openAsExam: page.openAsExam
        // Qt 6.4's qmllint knows no 64-bit integer type, which this property of the state has.
        practiseSubjectId: page.practiseSubjectId // qmllint disable type
    }

    header: TitleBar {
        title: "Nieuwe sessie"
        showBack: true
        onBack: Navigator.pop()
    }

    Spinner {
        anchors.centerIn: parent
        visible: pageState.loading
        running: visible
    }

    ErrorView {
        anchors.fill: parent
        visible: !pageState.loading && !pageState.loaded
        text: pageState.errorText
        onRetry: pageState._retry()
    }

    Flickable {
        id: scroller
        objectName: "setupScroller"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: bottomBar.visible ? bottomBar.top : parent.bottom
        visible: pageState.loaded && !pageState.loading
        clip: true
        contentHeight: body.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        T.ScrollBar.vertical: AppScrollBar {}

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
                        title: pageState.productName
                        subtitle: "Stel je oefening of proefexamen in en start."
                    }
                    SetupTypeCard {
                        Layout.fillWidth: true
                        setup: pageState
                    }
                    SetupExamCard {
                        Layout.fillWidth: true
                        visible: pageState.exam
                        setup: pageState
                    }
                    SetupSubjectsCard {
                        Layout.fillWidth: true
                        visible: !pageState.exam
                        setup: pageState
                    }
                    SetupNumberCard {
                        Layout.fillWidth: true
                        visible: !pageState.exam
                        setup: pageState
                    }
                }

                SetupSummaryCard {
                    objectName: "setupSummaryCard"
                    Layout.preferredWidth: 320
                    Layout.alignment: Qt.AlignTop
                    visible: page.large
                    setup: pageState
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
        visible: !page.large && pageState.loaded && !pageState.loading
        setup: pageState
    }
}
