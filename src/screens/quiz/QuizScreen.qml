import QtQuick
import Veltora
import QtQuick.Templates as T
import QtQuick.Layouts

// One exercise, mock exam or re-practice round. Draws QuizScreenState and forwards every tap
// and key to it; the keys go through the same operations as the buttons.
FocusScope {
    id: page
    // A screen reader names the page by its title as the focus enters it.
    Accessible.role: Accessible.Pane
    Accessible.name: pageState.title

    required property var test
    required property var questions
    required property string productName
    // A kept attempt to go on with; undefined for a new one.
    property var resume
    // A round of the mistakes bank (a re-practice round by its own name).
    property bool bankRound: false

    readonly property bool large: Breakpoints.isLarge(Window.width)
    readonly property bool wide: Breakpoints.isWide(Window.width)
    readonly property alias quiz: pageState
    // Transient messages float above the bottom bar (see Main.qml).
    readonly property real toastClearance: bottomBar.height

    function openOverview() {
        sheet.open();
    }
    // The window's back action (Escape, the back key or button) leaves through the same guard
    // as the title bar's back button: answers are never dropped without asking.
    function handleBack() {
        pageState.leave();
    }
    // The window is closing: true when it may close now. Answers that nothing keeps are not
    // dropped without asking; the window closes itself after a yes.
    function handleClose() {
        return pageState._windowClosing();
    }

    focus: true
    Component.onCompleted: forceActiveFocus()
    T.StackView.onActivated: forceActiveFocus()

    QuizScreenState {
        id: pageState
        objectName: "quizState"
        test: page.test
        questions: page.questions
        productName: page.productName
        resume: page.resume
        bankRound: page.bankRound
        onCloseConfirmed: page.Window.window.close()
    }

    Keys.onPressed: (event) => {
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))
            return;
        switch (event.key) {
        case Qt.Key_Left:
            if (pageState._index > 0)
                pageState._go(pageState._index - 1);
            break;
        case Qt.Key_Right:
            if (!bottomBar.last)
                pageState._go(pageState._index + 1);
            break;
        case Qt.Key_Return:
        case Qt.Key_Enter:
            pageState._enter(event.isAutoRepeat);
            break;
        case Qt.Key_Back:
            pageState.leave();
            break;
        case Qt.Key_M:
            // M is no option letter (those run from A to J), so it is free for the flag.
            pageState.toggleFlag();
            break;
        default:
            event.accepted = pageState._typed(event.text);
            return;
        }
        event.accepted = true;
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TitleBar {
            Layout.fillWidth: true
            title: pageState.title
            subtitle: pageState.productName
            showBack: true
            onBack: pageState.leave()

            TimerChip {
                objectName: "timerChip"
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                visible: pageState.hasDeadline
                seconds: pageState._remaining
            }
        }
        QuizProgress {
            Layout.fillWidth: true
            index: pageState._index
            count: pageState.count
            answered: pageState._answeredCount
            large: page.large
        }

        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true

            RowLayout {
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                width: page.large ? Math.min(parent.width, 1280) : parent.width
                spacing: 0

                Flickable {
                    id: cardScroll
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    contentWidth: width
                    contentHeight: cardFrame.implicitHeight
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    T.ScrollBar.vertical: AppScrollBar {}

                    // Another question starts at its top.
                    property int shownIndex: pageState._index
                    onShownIndexChanged: contentY = 0

                    PageBody {
                        id: cardFrame
                        width: cardScroll.width
                        maxWidth: page.large ? cardScroll.width : 1000
                        rightPadding: page.large ? 12 : padding

                        QuizQuestionCard {
                            Layout.fillWidth: true
                            quiz: pageState
                            wide: page.wide
                            onZoomRequested: (source) => {
                                zoom.source = source;
                                zoom.open();
                            }
                        }
                    }
                }
                Flickable {
                    id: overviewScroll
                    visible: page.large
                    Layout.preferredWidth: 320 + 36
                    Layout.fillHeight: true
                    contentWidth: width
                    contentHeight: overviewFrame.implicitHeight
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    T.ScrollBar.vertical: AppScrollBar {}

                    PageBody {
                        id: overviewFrame
                        width: overviewScroll.width
                        leftPadding: 12

                        AppCard {
                            Layout.fillWidth: true

                            QuizOverview {
                                Layout.fillWidth: true
                                quiz: pageState
                            }
                        }
                    }
                }
            }

            // While the answers are handed in, the body is covered and takes no taps.
            Item {
                objectName: "busyLayer"
                anchors.fill: parent
                visible: pageState._submitting

                Rectangle {
                    anchors.fill: parent
                    color: Theme.surface
                    opacity: 0.4
                }
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.AllButtons
                    hoverEnabled: true
                }
                Spinner {
                    anchors.centerIn: parent
                    running: pageState._submitting
                    size: 36
                }
            }
        }

        QuizBottomBar {
            id: bottomBar
            objectName: "quizBottomBar"
            Layout.fillWidth: true
            quiz: pageState
            large: page.large
            onOverviewRequested: page.openOverview()
        }
    }

    BottomSheet {
        id: sheet
        objectName: "overviewSheet"
        // The overview shows its own heading.
        accessibleName: "Alle vragen"

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            implicitHeight: sheetOverview.implicitHeight
            contentWidth: width
            contentHeight: sheetOverview.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            QuizOverview {
                id: sheetOverview
                width: parent.width
                quiz: pageState
                onControlTapped: sheet.close()
            }
        }
    }

    QuizZoom {
        id: zoom
        objectName: "zoom"
    }
}
