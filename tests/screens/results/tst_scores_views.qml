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
