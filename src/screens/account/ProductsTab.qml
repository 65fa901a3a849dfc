pragma ComponentBehavior: Bound
import QtQuick
import Veltora
import QtQuick.Templates as T
import QtQuick.Layouts

// The products tab: greeting, the demo's explanation and one card per product, in one or two
// columns by the window's width.
Flickable {
    id: tab

    readonly property bool wide: Breakpoints.isWide(Window.width)
    readonly property int columns: Breakpoints.isLarge(Window.width) ? 2 : 1

    contentWidth: width
    contentHeight: body.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    T.ScrollBar.vertical: AppScrollBar {}

    ProductsTabState {
        id: pageState
    }

    PageBody {
        id: body
        width: tab.width
        maxWidth: 1000

        ColumnLayout {
            spacing: 16
            width: parent.width

            BrandHeroBackground {
                objectName: "hero"
                imageUrl: pageState.heroImageUrl
                overlayOpacity: 0.7
                radius: 20
                Layout.fillWidth: true
                implicitHeight: heroText.implicitHeight + 2 * heroText.anchors.margins

                ColumnLayout {
                    id: heroText
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.margins: tab.wide ? 28 : 22
                    spacing: 6

                    HeroShadow {
                        Layout.fillWidth: true

                        DisplayText {
                            objectName: "greeting"
                            width: parent.width
                            text: pageState.greeting
                            size: tab.wide ? 30 : 26
                            color: Theme.onHero
                            wrapMode: Text.Wrap
                        }
                    }
                    HeroShadow {
                        Layout.fillWidth: true

                        BodyText {
                            objectName: "heroSubtitle"
                            width: parent.width
                            text: pageState.subtitle
                            color: Qt.rgba(1, 1, 1, 0.95)
                            size: 14
                            lineHeightFactor: 1.45
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }

            DemoBanner {
                objectName: "demoBanner"
                visible: pageState.isDemo
                text: pageState.demoText
                orderLabel: pageState.orderLabel
                Layout.fillWidth: true
            }

            // Rows of `columns` cards; every card of a row is as tall as the tallest, and a short
            // last row keeps empty places so each card stays one column wide.
            Column {
                id: grid
                objectName: "productGrid"

                readonly property var cards: pageState.products
                readonly property int columns: tab.columns
                readonly property real gap: columns > 1 ? 14 : 12

                visible: cards.length > 0
                spacing: gap
                Layout.fillWidth: true

                Repeater {
                    model: Math.ceil(grid.cards.length / grid.columns)

                    delegate: Row {
                        id: gridRow

                        required property int index
                        readonly property int first: index * grid.columns
                        readonly property real cellWidth: (grid.width - (grid.columns - 1)
                                                           * grid.gap) / grid.columns
                        property real tallest: 0

                        // Cards are as tall as the tallest of their row.
                        function measure() {
                            let h = 0;
                            for (let i = 0; i < cells.count; ++i) {
                                const card = cells.itemAt(i);
                                if (card)
                                    h = Math.max(h, card.implicitHeight);
                            }
                            tallest = h;
                        }

                        spacing: grid.gap

                        Repeater {
                            id: cells
                            model: grid.cards.slice(gridRow.first, gridRow.first + grid.columns)

                            delegate: ProductCard {
                                required property int index
                                required property var modelData

                                objectName: "productCard"
                                cardIndex: gridRow.first + index
                                product: modelData
                                multiColumn: grid.columns > 1
                                width: gridRow.cellWidth
                                height: gridRow.tallest
                                onImplicitHeightChanged: gridRow.measure()
                                Component.onCompleted: gridRow.measure()
                                onExercise: pageState.open(cardIndex, false)
                                onExam: pageState.open(cardIndex, true)
                            }
                        }
                    }
                }
            }

            AppCard {
                objectName: "noProducts"
                visible: grid.cards.length === 0
                Layout.fillWidth: true

                BodyText {
                    text: "Je hebt geen producten om mee te oefenen."
                    color: Theme.inkFaint
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
            }
        }
    }
}
