import QtQuick
import QtTest
import Veltora
import VeltoraTest

// The scenes are children of the visible root; a TestCase itself is never shown.
Item {
    id: root
    width: 800
    height: 900

    TestCase {
        id: testCase
        name: "QuizScreen"
        when: windowShown

        Component {
            id: screen
            QuizScreen {
                width: root.width
                height: root.height
            }
        }
        Component {
            id: chip
            TimerChip {}
        }
        SignalSpy {
            id: dialogOpened
            target: Dialogs
            signalName: "opened"
        }

        function open(test, questions) {
            const page = createTemporaryObject(screen, root, {
                test: test, questions: questions, productName: "Rijbewijs B"
            });
            verify(page);
            page.forceActiveFocus();
            return page;
        }
        function optionState(page, index) {
            return findChild(page, "option" + index).optionState;
        }

        function init() {
            dialogOpened.clear();
        }
        function cleanup() {
            Dialogs.closeAll();
        }

        function test_letterChoosesAndLocks() {
            const page = open(Fixture.test("exercise", 2), undefined);
            keyClick(Qt.Key_C);
            compare(optionState(page, 2), QuizScreenState.OptionWrong);
            compare(optionState(page, 1), QuizScreenState.OptionCorrect);
            // Locked: another letter changes nothing.
            keyClick(Qt.Key_B);
            compare(optionState(page, 2), QuizScreenState.OptionWrong);
            compare(page.quiz._answeredCount, 1);
        }

        // The next question fills the same option controls, and at once: controls built anew for
        // every question are built and dropped on every move, and a fade would show the last
        // question's judgement on the next one.
        function test_nextQuestionRefillsTheOptions() {
            const page = open(Fixture.test("exercise", 2), undefined);
            const option = findChild(page, "option1");
            keyClick(Qt.Key_B);
            compare(option.optionState, QuizScreenState.OptionCorrect);
            keyClick(Qt.Key_Right);
            compare(page.quiz._index, 1);
            verify(findChild(page, "option1") === option);
            compare(option.optionState, QuizScreenState.OptionNormal);
            verify(Qt.colorEqual(option.background.color, Theme.surface));
        }

        function test_digitsChooseNumberedOptions() {
            const page = open(Fixture.test("exam", 1, 12), undefined);
            compare(findChild(page, "option10").letter, "11");
            keyClick(Qt.Key_1);
            keyClick(Qt.Key_1);
            compare(optionState(page, 10), QuizScreenState.OptionSelected);
            keyClick(Qt.Key_J);
            compare(optionState(page, 9), QuizScreenState.OptionSelected);
            compare(optionState(page, 10), QuizScreenState.OptionNormal);
        }

        function test_arrowsAndEnterMove() {
            const page = open(Fixture.test("exam", 3), undefined);
            keyClick(Qt.Key_Left);
            compare(page.quiz._index, 0);
            keyClick(Qt.Key_Right);
            compare(page.quiz._index, 1);
            keyClick(Qt.Key_Return);
            compare(page.quiz._index, 2);
            keyClick(Qt.Key_Right);
            compare(page.quiz._index, 2);
            keyClick(Qt.Key_Left);
            compare(page.quiz._index, 1);
        }

        function test_enterOnTheLastFinishes() {
            const page = open(undefined, Fixture.questions(2));
            page.quiz._go(1);
            verify(findChild(page, "finishButton").visible);
            compare(findChild(page, "finishButton").text, "Klaar");
            keyClick(Qt.Key_Enter);
            dialogOpened.wait();
            const dialog = dialogOpened.signalArguments[0][1];
            compare(dialog.title, "Wacht!");
            compare(dialog.text, "Je hebt 2 vragen nog niet beantwoord. Wil je toch je resultaat zien?");
            Dialogs.answer(dialog.id, 0);
            verify(!page.quiz._done);
        }

        function test_sheetClosesOnAChosenCell() {
            const page = open(Fixture.test("exam", 4), undefined);
            const sheet = findChild(page, "overviewSheet");
            const button = findChild(page, "overviewButton");
            verify(button.visible);
            mouseClick(button);
            tryCompare(sheet, "opened", true);
            const cell = findChild(sheet.contentItem, "cell2");
            verify(cell);
            mouseClick(cell);
            compare(page.quiz._index, 2);
            tryCompare(sheet, "visible", false);
        }

        function test_sheetAndZoomCloseWhenEverythingAboveTheQuizCloses() {
            const page = open(Fixture.test("exam", 4), undefined);
            const sheet = findChild(page, "overviewSheet");
            const zoom = findChild(page, "zoom");
            mouseClick(findChild(page, "overviewButton"));
            tryCompare(sheet, "opened", true);
            zoom.open();
            tryCompare(zoom, "opened", true);
            Dialogs.closeAll();
            tryCompare(sheet, "visible", false);
            tryCompare(zoom, "visible", false);
        }

        function test_timerChip_data() {
            return [
                { tag: "61 seconds", seconds: 61, label: "1:01", urgent: false },
                { tag: "60 seconds", seconds: 60, label: "1:00", urgent: true },
                { tag: "never negative", seconds: -4, label: "0:00", urgent: true },
            ];
        }
        function test_timerChip(data) {
            const item = createTemporaryObject(chip, root, { seconds: data.seconds });
            compare(item.label, data.label);
            compare(item.color, data.urgent ? Theme.dangerSoft : Theme.accentSoft);
            compare(item.tint, data.urgent ? Theme.danger : Theme.accentDark);
        }

        function test_timerChipFollowsTheTimeLimit() {
            const timed = open(Fixture.test("exam", 2, 3, 61), undefined);
            const item = findChild(timed, "timerChip");
            verify(item.visible);
            compare(item.label, "1:01");
            compare(item.color, Theme.accentSoft);
            const untimed = open(Fixture.test("exam", 2), undefined);
            verify(!findChild(untimed, "timerChip").visible);
        }
    }
}
