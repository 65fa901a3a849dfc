import QtQuick
import QtTest
import Veltora

TestCase {
    id: testCase

    name: "ResultsViews"
    when: windowShown

    Component {
        id: windowComponent
        Window {
            visible: true
        }
    }
    Component {
        id: reviewComponent
        ReviewScreen {}
    }
    Component {
        id: resultComponent
        ResultScreen {}
    }

    function builtCards(list) {
        const cards = []
        const children = list.contentItem.children
        for (let i = 0; i < children.length; ++i) {
            if (children[i].number !== undefined)
                cards.push(children[i])
        }
        return cards
    }

    function test_reviewBuildsOnlyTheCardsInView() {
        const win = createTemporaryObject(windowComponent, testCase, {width: 800, height: 900})
        const page = createTemporaryObject(reviewComponent, win.contentItem, {
            detail: fixture.detail(5, 166, 500), width: 800, height: 900
        })
        const list = findChild(page, "reviewList")
        // The default filter shows the 334 wrong answers.
        tryCompare(list, "count", 334)
        waitForRendering(list)
        const atTop = builtCards(list)
        verify(atTop.length > 0)
        verify(atTop.length < 30, "built " + atTop.length + " of 334 cards")
        verify(atTop.some(card => card.number === 1))

        // Heights of cards still being laid out can move the end; go there until it holds.
        tryVerify(() => {
            list.positionViewAtEnd()
            return list.atYEnd && builtCards(list).some(card => card.number === 500)
        }, 5000, "the last card is shown at the end")
        // Cards that left the view are deleted a few turns of the event loop later; then every
        // card that exists lies in or near the view.
        const near = card => card.y + card.height >= list.contentY - list.height
                             && card.y <= list.contentY + 2 * list.height
        tryVerify(() => builtCards(list).every(near), 5000, "only cards near the view are left")
        const atEnd = builtCards(list)
        verify(atEnd.length < 30, "built " + atEnd.length + " of 334 cards")
        verify(atEnd.some(card => card.number === 500))
        verify(!atEnd.some(card => card.number === 1))
    }

    function test_resultLayout_data() {
        return [
            {tag: "999 wide: one column", width: 999, twoColumns: false},
            {tag: "1000 wide: two columns", width: 1000, twoColumns: true}
        ]
    }

    function test_resultLayout(data) {
        const win = createTemporaryObject(windowComponent, testCase, {width: data.width, height: 900})
        const page = createTemporaryObject(resultComponent, win.contentItem, {
            detail: fixture.detail(7, 19, 30), width: data.width, height: 900
        })
        waitForRendering(page)
        const main = findChild(page, "resultMainColumn")
        const subjects = findChild(page, "resultSubjectsCard")
        compare(page.twoColumns, data.twoColumns)
        if (data.twoColumns) {
            compare(subjects.y, main.y)
            verify(subjects.x >= main.x + main.width)
            // Five parts to six.
            fuzzyCompare(main.width / subjects.width, 5 / 6, 0.01)
        } else {
            compare(subjects.x, main.x)
            compare(subjects.width, main.width)
            verify(subjects.y >= main.y + main.height)
        }
    }
}
