// Its components are built by a Loader or a view in a context of their own, which Qt 6.4
// refuses for bound components; qmllint then cannot see the ids they read from this file.
// qmllint disable unqualified
import QtQuick
import QtQuick.Templates as T
import Veltora

// Every answer of one handed-in test, filtered on wrong, right or all. The list builds only the
// cards that come into view.
T.Page {
    id: root
    // A screen reader names the page by its title as the focus enters it.
    Accessible.role: Accessible.Pane
    Accessible.name: "Antwoorden"

    required property var detail

    background: Rectangle { color: Theme.pageBackground }

    ReviewScreenState {
        id: pageState
        detail: root.detail
    }

    header: TitleBar {
        title: "Antwoorden"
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

    ListView {
        id: list
        objectName: "reviewList"
        anchors.fill: parent
        visible: pageState.ready
        model: pageState.ready ? pageState.cards : null
        boundsBehavior: Flickable.StopAtBounds
        // A card that scrolls out is kept and refilled for the next one that scrolls in:
        // building a card costs more than a frame has to spare.
        reuseItems: true
        // The list scrolls by keys like a page, not by moving a current card.
        keyNavigationEnabled: false
        // No current card: the view keeps its current item alive even far outside the view,
        // and it makes one current whenever the model fills.
        currentIndex: -1
        onCountChanged: currentIndex = -1
        T.ScrollBar.vertical: AppScrollBar {}

        ScrollKeys {
            flickable: list
        }

        header: ReviewHeader {
            width: list.width
            screen: pageState
        }

        delegate: ReviewCard {
            width: list.width
        }

        footer: Item {
            width: list.width
            height: 24
        }
    }
}
