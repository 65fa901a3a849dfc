pragma ComponentBehavior: Bound
import QtQuick
import Veltora
import QtQuick.Layouts

// The signed-in home: a rail at the left on a wide window, a title bar and a bottom bar on a
// narrow one, and the two tabs in one stack so that the hidden one keeps its state.
Rectangle {
    id: page

    readonly property bool wide: Breakpoints.isWide(Window.width)
    readonly property var tabs: [
        { text: "Oefenen", iconName: "edit_note", selectedIconName: "edit_note_fill" },
        { text: "Scores", iconName: "insights", selectedIconName: "insights_fill" }
    ]
    readonly property alias productsTab: products
    readonly property alias scoresTab: scoresLoader.item
    // Transient messages float above the bottom navigation bar when it shows (see Main.qml).
    readonly property real toastClearance: bar.visible ? bar.height : 0

    color: Theme.pageBackground

    HomeScreenState {
        id: pageState
        onTabChanged: page.syncScores()
    }

    // An attempt left unfinished on this account is offered as soon as the home screen shows.
    ResumeOffer {}

    // A new version means a fresh scores tab: drop the old one with its state first.
    property int loadedScoresVersion: 0
    function syncScores() {
        if (!pageState.scoresOpened || pageState.scoresVersion === loadedScoresVersion)
            return;
        loadedScoresVersion = pageState.scoresVersion;
        scoresLoader.source = "";
        scoresLoader.source = Qt.resolvedUrl("../results/ScoresTab.qml");
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        // The rail draws its own hairline at its right edge.
        NavRail {
            id: rail
            objectName: "navRail"
            visible: page.wide
            model: page.tabs
            currentIndex: pageState.tab
            Layout.fillHeight: true
            // The rail moves its own index on a click; hand it back to the state.
            onActivated: index => {
                pageState.choose(index);
                currentIndex = Qt.binding(() => pageState.tab);
            }

            header: BrandMark {
                size: 48
            }

            IconButton {
                objectName: "railSignOut"
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 16
                anchors.horizontalCenter: parent.horizontalCenter
                iconName: "logout"
                color: Theme.inkMuted
                tooltip: pageState.signOutLabel
                onClicked: pageState.logout()
            }
        }

        ColumnLayout {
            spacing: 0
            Layout.fillWidth: true
            Layout.fillHeight: true

            TitleBar {
                visible: !page.wide
                Layout.fillWidth: true

                leading: BrandLogo {
                    height: 30
                }

                IconButton {
                    objectName: "barSignOut"
                    iconName: "logout"
                    color: Theme.inkMuted
                    tooltip: pageState.signOutLabel
                    onClicked: pageState.logout()
                }
            }

            StackLayout {
                currentIndex: pageState.tab
                Layout.fillWidth: true
                Layout.fillHeight: true
                // A scrolled tab stays between the title bar and the bottom bar.
                clip: true

                ProductsTab {
                    id: products
                    objectName: "productsTab"
                }

                Loader {
                    id: scoresLoader
                    objectName: "scoresLoader"
                }
            }

            NavBar {
                id: bar
                objectName: "navBar"
                visible: !page.wide
                model: page.tabs
                currentIndex: pageState.tab
                Layout.fillWidth: true
                onActivated: index => {
                    pageState.choose(index);
                    currentIndex = Qt.binding(() => pageState.tab);
                }
            }
        }
    }
}
