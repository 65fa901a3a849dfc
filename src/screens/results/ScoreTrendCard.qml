// Its components are built by a Loader or a view in a context of their own, which Qt 6.4
// refuses for bound components; qmllint then cannot see the ids they read from this file.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Veltora

// "Scoreverloop": the percentages of the shown results, oldest on the left. The chart is one
// element for assistive technology, with the whole trend in its description; hovering or the
// arrow keys pick a dot and show what it stands for.
AppCard {
    id: card

    required property ScoresTabState screen
    readonly property var trend: screen.trend

    visible: trend.visible

    DisplayText {
        Layout.fillWidth: true
        text: "Scoreverloop"
        size: 16
        // The chart below carries this name.
        Accessible.ignored: true
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        // The scale, beside the chart: top, middle and bottom of the plot, as wide as its
        // widest figure (which larger text widens).
        Item {
            objectName: "trendScale"
            Layout.fillHeight: true
            implicitWidth: {
                let widest = 30;
                for (let i = 0; i < scale.count; ++i) {
                    const figure = scale.itemAt(i);
                    if (figure)
                        widest = Math.max(widest, Math.ceil(figure.implicitWidth));
                }
                return widest;
            }
            Accessible.ignored: true

            Repeater {
                id: scale
                model: [["100%", 0], ["50%", 0.5], ["0%", 1]]

                BodyText {
                    required property var modelData
                    anchors.right: parent.right
                    y: plot.inset + modelData[1] * (plot.height - 2 * plot.inset) - height / 2
                    text: modelData[0]
                    size: 11
                    color: Theme.inkFaint
                    wrapMode: Text.NoWrap
                    Accessible.ignored: true
                }
            }
        }

        Item {
            id: chart
            objectName: "scoreTrend"
            Layout.fillWidth: true
            implicitHeight: 150
            activeFocusOnTab: true
            Accessible.role: Accessible.Chart
            Accessible.name: "Scoreverloop"
            Accessible.description: card.trend.description
            Accessible.focusable: true

            // The dot whose tooltip shows; -1 for none.
            property int active: -1
            readonly property var activePoint: active >= 0 && active < card.trend.points.length
                                               ? card.trend.points[active] : null

            function step(by) {
                const last = card.trend.points.length - 1;
                active = Math.max(0, Math.min(last, (active < 0 ? last : active + by)));
            }

            onActiveFocusChanged: active = activeFocus ? card.trend.points.length - 1 : -1
            Keys.onLeftPressed: step(-1)
            Keys.onRightPressed: step(1)
            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_Home) {
                    active = 0;
                    event.accepted = true;
                } else if (event.key === Qt.Key_End) {
                    active = card.trend.points.length - 1;
                    event.accepted = true;
                }
            }

            Connections {
                target: card.trend
                // New rows: a dot number may no longer mean the same result.
                function onChanged() {
                    chart.active = chart.activeFocus ? card.trend.points.length - 1 : -1;
                }
            }

            Rectangle {
                anchors.fill: parent
                radius: 10
                color: "transparent"
                border.color: Theme.accentDark
                border.width: 2
                visible: chart.activeFocus
            }

            ScoreTrendPlot {
                id: plot
                anchors.fill: parent
                points: card.trend.points
                activeIndex: chart.active
            }

            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.NoButton
                onPositionChanged: (mouse) => chart.active = plot.nearest(mouse.x)
                onExited: if (!chart.activeFocus) chart.active = -1
            }

            // Placed at the active dot: the tooltip of a chart has no one control to sit under.
            Item {
                id: anchorDot
                // The size is read here so that the place follows a resize.
                readonly property point at: chart.active >= 0 && plot.width > 0 && plot.height > 0
                                            ? plot.position(chart.active) : Qt.point(0, 0)
                x: at.x
                y: at.y
                width: 1
                height: 1

                AppToolTip {
                    objectName: "trendToolTip"
                    visible: chart.activePoint !== null
                    delay: 0
                    text: chart.activePoint ? chart.activePoint.tooltip : ""
                    x: Math.max(-anchorDot.x,
                                Math.min(chart.width - anchorDot.x - implicitWidth,
                                         -implicitWidth / 2))
                    y: -implicitHeight - 10
                }
            }
        }
    }
}
