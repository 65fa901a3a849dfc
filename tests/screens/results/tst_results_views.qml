import QtQuick
import QtTest
import Veltora
import VeltoraTest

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
    Component {
        id: cardComponent
        ReviewCard {
            width: 600
            number: 1
            questionText: "Wat draag je op de bouwplaats?"
            pillLabel: "Goed"
            pillTone: "success"
            imageUrl: ""
            feedback: ""
            answers: []
        }
    }
    Component {
        id: scoresComponent
        ScoresTab {}
    }

    // Every card that exists: those shown and those kept hidden for reuse.
    function builtCards(list) {
        const cards = []
        const children = list.contentItem.children
        for (let i = 0; i < children.length; ++i) {
            if (children[i].number !== undefined)
                cards.push(children[i])
        }
        return cards
    }

    // The cards the view holds for rows of its model; a card kept for reuse holds none.
    function shownCards(list) {
        const cards = []
        for (let i = 0; i < list.count; ++i) {
            const card = list.itemAtIndex(i)
            if (card)
                cards.push(card)
        }
        return cards
    }

    function answerRows(item) {
        let rows = []
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.isCorrectOption !== undefined)
                rows.push(child)
            else
                rows = rows.concat(answerRows(child))
        }
        return rows
    }

    // A card refilled for another question shows that question's options, not its former ones.
    function verifyRowsMatch(card) {
        const rows = answerRows(card).filter(row => row.visible)
        compare(rows.length, card.answers.length, "rows of question " + card.number)
        for (let i = 0; i < rows.length; ++i) {
            compare(rows[i].letter, card.answers[i].letter)
            compare(rows[i].text, card.answers[i].text)
            compare(rows[i].isCorrectOption, card.answers[i].isCorrectOption)
            compare(rows[i].isGiven, card.answers[i].isGiven, "question " + card.number)
        }
    }

    function test_reviewBuildsOnlyTheCardsInView() {
        const win = createTemporaryObject(windowComponent, testCase, {width: 800, height: 900})
        const page = createTemporaryObject(reviewComponent, win.contentItem, {
            detail: Fixture.detail(5, 166, 500), width: 800, height: 900
        })
        const list = findChild(page, "reviewList")
        // The default filter shows the 334 wrong answers.
        tryCompare(list, "count", 334)
        waitForRendering(list)
        const atTop = shownCards(list)
        verify(atTop.length > 0)
        const builtAtTop = builtCards(list).length
        verify(builtAtTop < 30, "built " + builtAtTop + " of 334 cards")
        verify(atTop.some(card => card.number === 1))
        atTop.forEach(verifyRowsMatch)

        // Scrolling by hand hands the cards that leave the view to those that come in.
        for (let step = 0; step < 40; ++step)
            list.contentY += 400
        waitForRendering(list)
        const halfway = shownCards(list)
        verify(halfway.length > 0)
        verify(!halfway.some(card => card.number === 1))
        halfway.forEach(verifyRowsMatch)

        // Heights of cards still being laid out can move the end; go there until it holds.
        tryVerify(() => {
            list.positionViewAtEnd()
            return list.atYEnd && shownCards(list).some(card => card.number === 500)
        }, 5000, "the last card is shown at the end")
        // Cards that left the view are hidden for reuse a few turns of the event loop later;
        // then every card shown lies in or near the view.
        const near = card => card.y + card.height >= list.contentY - list.height
                             && card.y <= list.contentY + 2 * list.height
        tryVerify(() => shownCards(list).every(near), 5000, "only cards near the view are shown")
        const atEnd = shownCards(list)
        const builtAtEnd = builtCards(list).length
        verify(builtAtEnd < 30, "built " + builtAtEnd + " of 334 cards")
        verify(atEnd.some(card => card.number === 500))
        verify(!atEnd.some(card => card.number === 1))
        atEnd.forEach(verifyRowsMatch)
    }

    function itemShowing(item, text) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.text === text)
                return child
            const found = itemShowing(child, text)
            if (found)
                return found
        }
        return null
    }

    function test_blankCrumbTakesNoGap_data() {
        return [
            {tag: "blank main subject", main: " ", subject: ""},
            {tag: "blank subject", main: "", subject: "\t "},
            {tag: "both blank", main: "  ", subject: " "}
        ]
    }

    // A crumb of only white space shows nothing and takes no room, not even the gap before it:
    // the question starts where it does without any names.
    function test_blankCrumbTakesNoGap(data) {
        const without = createTemporaryObject(cardComponent, testCase,
                                              {mainSubjectName: "", subjectName: ""})
        const blank = createTemporaryObject(cardComponent, testCase,
                                            {mainSubjectName: data.main, subjectName: data.subject})
        waitForRendering(blank)
        const question = card => itemShowing(card, "Wat draag je op de bouwplaats?")
        compare(question(blank).mapToItem(blank, 0, 0).y, question(without).mapToItem(without, 0, 0).y)
        compare(blank.implicitHeight, without.implicitHeight)
    }

    // The explanation's lines are 1.55 times its size apart, not 1.55 times the font's own
    // line spacing.
    function test_feedbackLineHeight() {
        const card = createTemporaryObject(cardComponent, testCase, {
            mainSubjectName: "", subjectName: "", feedback: "Een\nTwee\nDrie"
        })
        const text = itemShowing(card, "Een\nTwee\nDrie")
        verify(text, "a text shows the explanation")
        tryCompare(text, "lineCount", 3)
        fuzzyCompare(text.contentHeight, 3 * text.font.pixelSize * 1.55, 1)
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
            detail: Fixture.detail(7, 19, 30), width: data.width, height: 900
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

    // Ids above 2^31 reach the service as they are, not wrapped to 32 bits.
    function test_resultLoadsByLargeId() {
        const win = createTemporaryObject(windowComponent, testCase, {width: 800, height: 900})
        const page = createTemporaryObject(resultComponent, win.contentItem, {
            userTestId: 4294967301, width: 800, height: 900
        })
        tryVerify(() => Fixture.requestCount("/api/results/4294967301") === 1, 5000,
                  "the result is asked for by its own id")
    }

    function test_scoresRefreshKeys_data() {
        return [
            {tag: "F5", key: Qt.Key_F5, modifiers: Qt.NoModifier}
        ]
    }

    function test_scoresRefreshKeys(data) {
        const win = createTemporaryObject(windowComponent, testCase, {width: 800, height: 900})
        const tab = createTemporaryObject(scoresComponent, win.contentItem, {width: 800, height: 900})
        win.requestActivate()
        tryVerify(() => win.active)
        const path = "/api/results?siteId=1"
        // The key refreshes once the first load is done.
        const busy = findChild(tab, "busy")
        tryVerify(() => !busy.visible && Fixture.requestCount(path) > 0)
        const loaded = Fixture.requestCount(path)
        keyClick(data.key, data.modifiers)
        tryVerify(() => Fixture.requestCount(path) === loaded + 1, 5000, "refreshed by the key")
    }
}
