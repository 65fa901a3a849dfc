pragma ComponentBehavior: Bound
import QtQuick
import Veltora
import QtQuick.Templates as T
import QtQuick.Layouts

// The sign-in page. The brand panel sits beside the form on a wide window and above it on a
// narrow one; both layouts use the same items, so typed text and errors survive a resize.
FocusScope {
    id: page
    // A screen reader names the page by its title as the focus enters it.
    Accessible.role: Accessible.Pane
    Accessible.name: "Inloggen"

    readonly property bool wide: Breakpoints.isWide(Window.width)

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    LoginScreenState {
        id: pageState
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, card.height + 2 * outer.margin)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        T.ScrollBar.vertical: AppScrollBar {}

        Item {
            id: outer

            readonly property real margin: page.wide ? 24 : 16

            width: scroller.width
            height: scroller.contentHeight

            AppCard {
                id: card

                readonly property real rowHeight: Math.max(panel.implicitHeight,
                                                           form.implicitHeight)

                width: Math.min(940, outer.width - 2 * outer.margin)
                height: page.wide ? rowHeight : panel.implicitHeight + form.implicitHeight
                anchors.centerIn: parent
                padding: 0

                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: card.height

                    BrandPanel {
                        id: panel
                        objectName: "brandPanel"
                        compact: !page.wide
                        x: 0
                        y: 0
                        width: page.wide ? Math.round(card.width * 9 / 20) : card.width
                        height: page.wide ? card.rowHeight : implicitHeight
                    }

                    LoginForm {
                        id: form
                        objectName: "loginForm"
                        focus: true
                        screenState: pageState
                        x: page.wide ? panel.width : 0
                        y: page.wide ? 0 : panel.height
                        width: card.width - x
                        height: page.wide ? card.rowHeight : implicitHeight
                        wide: page.wide
                    }
                }
            }
        }
    }
}
