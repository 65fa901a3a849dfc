import QtQuick
import QtTest
import Veltora

// The scores tab's history menu and its trend chart, on the real tab.
TestCase {
    name: "ScoresViews"
    when: windowShown

    Component {
        id: windowComponent
        Window {
            width: 900
            height: 1000
            visible: true
        }
    }
    Component {
        id: tabComponent
        ScoresTab {
            anchors.fill: parent
        }
    }

    function find(item, test) {
        if (test(item))
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = find(item.children[i], test)
            if (found)
                return found
        }
        return null
    }

    function openTab() {
        const window = createTemporaryObject(windowComponent, null)
        const tab = createTemporaryObject(tabComponent, window.contentItem)
        const list = findChild(tab, "scoresList")
        tryCompare(list, "count", 2)
        waitForRendering(list)
        return { window: window, tab: tab, list: list }
    }

    function test_rowMenuOpensTheAnswers() {
        const scene = openTab()
        const row = scene.list.itemAtIndex(0)
        const more = find(row, (item) => item.Accessible.name === "Meer"
                                          && item.tooltip !== undefined)
        verify(more)
        mouseClick(more)
        const menu = findChild(scene.list, "rowMenu")
        tryCompare(menu, "opened", true)
        compare(menu.count, 2)
        compare(menu.itemAt(0).Accessible.name, "Bekijk de antwoorden")
        compare(menu.itemAt(1).Accessible.name, "Verwijderen")

        const depth = Navigator.depth
        menu.itemAt(0).triggered()
        compare(Navigator.depth, depth + 1)
        Navigator.pop()
    }

    function cleanup() {
        if (Theme.textSize !== 100)
            Theme.stepTextSize(0)
    }

    function test_trendScaleStaysInItsColumn_data() {
        return [{ tag: "100 %", steps: 0 }, { tag: "200 %", steps: 5 }]
    }

    // The scale's figures end at the chart; "100%" at 200 % text is wider than the column was,
    // and reached past the card's edge.
    function test_trendScaleStaysInItsColumn(data) {
        for (let i = 0; i < data.steps; ++i)
            Theme.stepTextSize(1)
        const scene = openTab()
        const scale = findChild(scene.tab, "trendScale")
        verify(scale)
        const figures = Array.from(scale.children).filter((item) => item.text !== undefined)
        compare(figures.length, 3)
        for (const figure of figures) {
            verify(figure.x >= 0 && figure.x + figure.width <= scale.width,
                   figure.text + " at " + figure.x + " in " + scale.width)
        }
    }

    function test_trendIsOneNamedElement() {
        const scene = openTab()
        const chart = findChild(scene.tab, "scoreTrend")
        verify(chart.visible)
        compare(chart.Accessible.name, "Scoreverloop")
        compare(chart.Accessible.description, "2 resultaten, van 50% naar 75%")
        chart.forceActiveFocus()
        const tip = findChild(chart, "trendToolTip")
        tryCompare(tip, "visible", true)
        compare(tip.text, "9 mrt 2024 · Heftruck · 75%")
        keyClick(Qt.Key_Left)
        compare(tip.text, "1 mrt 2024 · Arbo · 50%")
    }
}
