import QtQuick
import QtTest
import Veltora
import VeltoraTest

// Flagging from the keyboard and the flag button, and what the overview shows of it.
Item {
    id: root
    width: 1300
    height: 900

    TestCase {
        name: "QuizFlags"
        when: windowShown

        Component {
            id: screen
            QuizScreen {
                width: root.width
                height: root.height
            }
        }

        function open(type) {
            const page = createTemporaryObject(screen, root, {
                test: Fixture.test(type, 4), questions: undefined, productName: "Rijbewijs B"
            });
            verify(page);
            page.forceActiveFocus();
            return page;
        }
        // The overview beside the card (the window is wide enough for it).
        function sideCell(page, index) {
            const cells = findChildren(page, "cell" + index).filter((cell) => cell.visible);
            verify(cells.length > 0);
            return cells[0];
        }
        function findChildren(item, name) {
            let found = [];
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i];
                if (child.objectName === name)
                    found.push(child);
                found = found.concat(findChildren(child, name));
            }
            return found;
        }

        function test_mKeyFlagsAndNamesTheButton_data() {
            return [{ tag: "exercise", type: "exercise" }, { tag: "exam", type: "exam" }];
        }
        function test_mKeyFlagsAndNamesTheButton(data) {
            const page = open(data.type);
            const button = findChild(page, "flagButton");
            verify(button);
            // A toggle: its name stays, its state says whether the question is marked.
            compare(button.Accessible.name, "Markeer deze vraag");
            verify(button.checkable);
            verify(!button.checked);

            keyClick(Qt.Key_B);
            keyClick(Qt.Key_M);
            verify(page.quiz.currentFlagged);
            compare(button.Accessible.name, "Markeer deze vraag");
            verify(button.checked);
            // The flag left the answer alone.
            compare(page.quiz._answeredCount, 1);
            compare(findChild(page, "option1").optionState,
                    data.type === "exam" ? QuizScreenState.OptionSelected
                                         : QuizScreenState.OptionCorrect);

            keyClick(Qt.Key_M);
            verify(!page.quiz.currentFlagged);
            verify(!button.checked);
        }

        function test_buttonFlagsLikeTheKey() {
            const page = open("exam");
            const button = findChild(page, "flagButton");
            mouseClick(button);
            verify(page.quiz.currentFlagged);
            verify(button.checked);
            // The accessibility action presses it like a click.
            button.clicked();
            verify(!page.quiz.currentFlagged);
        }

        function test_overviewShowsFlags() {
            const page = open("exam");
            const next = findChildren(page, "nextFlagged").filter((item) => item.visible);
            compare(next.length, 0);
            page.quiz._go(2);
            keyClick(Qt.Key_M);
            page.quiz._go(0);

            const badge = findChild(sideCell(page, 2), "flagBadge");
            verify(badge.visible);
            verify(!findChild(sideCell(page, 1), "flagBadge").visible);
            compare(sideCell(page, 2).Accessible.description, "open, gemarkeerd");

            const button = findChildren(page, "nextFlagged").filter((item) => item.visible)[0];
            verify(button);
            compare(button.Accessible.name, "Volgende gemarkeerde vraag");
            mouseClick(button);
            compare(page.quiz._index, 2);
        }
    }
}
