import QtQuick
import QtTest
import Veltora
import VeltoraTest

TestCase {
    id: testCase
    name: "SetupView"
    when: windowShown

    Component {
        id: windowComponent

        Window {
            id: window
            property var product
            property bool openAsExam: false

            height: 900
            visible: true

            SetupScreen {
                anchors.fill: parent
                product: window.product
                openAsExam: window.openAsExam
            }
        }
    }

    // Opens the screen in its own window and waits for the subject tree.
    function open(width, productId, canDoExam, openAsExam) {
        const window = createTemporaryObject(windowComponent, testCase, {
            width: width,
            product: Fixture.product(productId, canDoExam),
            openAsExam: openAsExam
        })
        verify(window)
        const state = findChild(window, "setupState")
        verify(state)
        tryVerify(() => state.loaded)
        waitForRendering(window.contentItem)
        return { window: window, state: state }
    }

    // Searches the visual tree too: delegates of a Repeater are not QObject children.
    function child(parent, name) {
        const root = parent.contentItem !== undefined && !(parent instanceof Item)
                   ? parent.contentItem : parent
        const found = findChild(root, name) || findChild(parent, name)
        verify(found, name)
        return found
    }

    // Unfolds a main subject and taps one of its subjects' check box.
    function chooseSubject(window, mainId, subjectId) {
        mouseClick(child(window, "mainHeader" + mainId), 200, 20)
        waitForRendering(window.contentItem)
        mouseClick(child(window, "subjectCheck" + subjectId))
        waitForRendering(window.contentItem)
    }

    function test_layout_data() {
        return [
            { tag: "999", width: 999, large: false },
            { tag: "1000", width: 1000, large: true }
        ]
    }

    function test_layout(data) {
        const screen = open(data.width, 7, true, false)
        const card = child(screen.window, "setupSummaryCard")
        const bar = child(screen.window, "setupBottomBar")
        const content = child(screen.window, "setupContent")
        compare(card.visible, data.large)
        compare(bar.visible, !data.large)
        if (data.large) {
            compare(card.width, 320)
            const cardLeft = card.mapToItem(null, 0, 0).x
            verify(cardLeft >= content.mapToItem(null, content.width, 0).x)
            verify(cardLeft + card.width <= data.width)
        } else {
            compare(bar.mapToItem(null, 0, bar.height).y, screen.window.height)
            compare(content.width, data.width - 48)
        }
    }

    function test_narrowing_keeps_the_choice() {
        const screen = open(1000, 7, true, false)
        chooseSubject(screen.window, 1, 11)
        compare(screen.state.summaryText, "2 vragen · 1 onderwerp")
        compare(child(child(screen.window, "setupSummaryCard"), "summaryText").text,
                "2 vragen · 1 onderwerp")

        screen.window.width = 999
        const bar = child(screen.window, "setupBottomBar")
        tryVerify(() => bar.visible)
        verify(!child(screen.window, "setupSummaryCard").visible)
        compare(child(bar, "summaryText").text, "2 vragen · 1 onderwerp")
        compare(screen.state.selectedIds, [11])
        verify(child(bar, "startButton").enabled)
    }

    function test_nothing_to_choose() {
        const screen = open(1200, 9, true, false)
        const examOption = child(screen.window, "examOption")
        verify(!examOption.enabled)
        compare(examOption.opacity, 0.45)
        compare(examOption.subtitle, "Niet in de demo")
        mouseClick(examOption)
        verify(!screen.state.exam)

        verify(!child(screen.window, "mainCheck3").enabled)
        mouseClick(child(screen.window, "mainCheck3"))
        compare(screen.state.expandedIds, [])
        wait(Qt.styleHints.mouseDoubleClickInterval + 1) // the next tap is not a double click
        chooseSubject(screen.window, 3, 31)
        verify(!child(screen.window, "subjectCheck31").enabled)
        compare(screen.state.selectedIds, [])

        verify(child(screen.window, "numberHint").visible)
        compare(child(screen.window, "numberHint").text, "Kies eerst een of meer onderwerpen.")
        compare(screen.state.summaryText, "Kies je onderwerpen")
        verify(!child(screen.window, "startButton").enabled)
    }

    function test_exam_without_exam_in_tree() {
        // Asked for a mock exam that the tree does not offer: the screen shows it, dimmed, and
        // the student can leave it for an exercise but not come back.
        const screen = open(1200, 9, true, true)
        verify(screen.state.exam)
        verify(!child(screen.window, "examOption").enabled)
        mouseClick(child(screen.window, "exerciseOption"))
        verify(!screen.state.exam)
        mouseClick(child(screen.window, "examOption"))
        verify(!screen.state.exam)
    }

    function test_busy_start_button() {
        const screen = open(1200, 7, true, false)
        chooseSubject(screen.window, 1, 11)
        const button = child(screen.window, "startButton")
        verify(button.enabled)

        const before = Fixture.requestCount()
        mouseClick(button)
        verify(button.busy)
        tryVerify(() => Fixture.requestCount() > before)
        // Busy, it keeps the focus (a disabled button would give it up to the window) and starts
        // nothing more: not by its key, the pointer or a screen reader's action.
        verify(button.enabled)
        verify(button.activeFocus)
        const started = Fixture.requestCount()
        keyClick(Qt.Key_Space)
        mouseClick(button)
        button.tap()
        tryVerify(() => !screen.state.busy)
        compare(Fixture.requestCount(), started)
        compare(Fixture.toastText(), "Er zijn geen vragen voor deze keuze.")
        verify(button.enabled)
        verify(!button.busy)
    }

    function test_keyboard() {
        const screen = open(1200, 7, true, false)
        mouseClick(child(screen.window, "mainHeader1"), 200, 20)

        const subject = child(screen.window, "subjectCheck11")
        subject.forceActiveFocus()
        keyClick(Qt.Key_Space)
        compare(screen.state.selectedIds, [11])

        const main = child(screen.window, "mainCheck1")
        main.forceActiveFocus()
        keyClick(Qt.Key_Space)
        compare(screen.state.selectedIds, [11, 12])

        // 3 + 4 questions: the bound is 7 and the default 4.
        const slider = child(screen.window, "questionSlider")
        compare(slider.value, 4)
        slider.forceActiveFocus()
        keyClick(Qt.Key_Right)
        compare(screen.state.questionCount, 5)
        keyClick(Qt.Key_Left)
        keyClick(Qt.Key_Left)
        compare(screen.state.questionCount, 3)
        compare(child(screen.window, "questionCount").text, "3")
    }

    // Renders both modes at a narrow and a wide width into the gallery, with a choice made.
    function test_gallery_data() {
        const rows = []
        for (const width of [400, 1200]) {
            rows.push({ tag: "exercise_" + width, width: width, exam: false })
            rows.push({ tag: "exam_" + width, width: width, exam: true })
        }
        return rows
    }

    function test_gallery(data) {
        const screen = open(data.width, 7, true, data.exam)
        if (data.exam) {
            screen.state.pickExamMain(2)
            compare(screen.state.examMainId, 2)
        } else {
            // Through the state: at large text sizes the subjects lie below the window's edge.
            screen.state.toggleExpanded(1)
            screen.state._toggleSub(11, true)
            compare(screen.state.selectedIds, [11])
        }
        // The chosen option fades into its accent colours; the picture shows where it ends.
        const chosen = child(screen.window, data.exam ? "examOption" : "exerciseOption")
        tryVerify(() => Qt.colorEqual(chosen.background.color, Theme.accentSoft)
                  && Qt.colorEqual(chosen.background.border.color, Theme.accent))
        waitForRendering(screen.window.contentItem)
        verify(Fixture.saveToGallery(screen.window, data.tag))
    }
}
