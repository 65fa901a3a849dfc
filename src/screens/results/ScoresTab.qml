import QtQuick
import QtQuick.Layouts
import Veltora

// The second tab of the home screen: the history of results of all the student's sites. The
// home screen makes a new one each time the tab is chosen, so the history loads anew.
Item {
    id: root

    ScoresTabState {
        id: pageState
    }

    // A refresh without a touch gesture.
    Shortcut {
        // Qt 6.4's qmllint does not resolve QtQuick's StandardKey namespace.
        sequences: [StandardKey.Refresh] // qmllint disable unqualified
        enabled: root.visible && !pageState.isDemo && !pageState.loading
        onActivated: pageState.reload()
    }

    Flickable {
        anchors.fill: parent
        visible: pageState.isDemo
        contentWidth: width
        contentHeight: demoBody.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        PageBody {
            id: demoBody
            width: parent.width
            maxWidth: 1000

            PageHeader {
                Layout.fillWidth: true
                title: "Scores"
            }
            AppCard {
                Layout.fillWidth: true
                BodyText {
                    Layout.fillWidth: true
                    text: "In de demo worden scores niet bewaard. Je ziet je uitslag direct na elke oefening."
                    color: Theme.inkMuted
                }
            }
        }
    }

    Spinner {
        objectName: "busy"
        anchors.centerIn: parent
        visible: !pageState.isDemo && pageState.loading
        running: visible
    }

    ErrorView {
        anchors.fill: parent
        visible: !pageState.isDemo && pageState.failed
        text: pageState.errorText
        onRetry: pageState.reload()
    }

    ScoresContent {
        anchors.fill: parent
        visible: !pageState.isDemo && !pageState.loading && !pageState.failed
        screen: pageState
    }
}
