import QtQuick
import QtTest
import Veltora

// The title bar's title wraps between words and never breaks one, whatever the text size.
Item {
    id: scene
    width: 400
    height: 300

    Component {
        id: barComponent
        TitleBar {
            width: 400
            showBack: true
            // As wide as the quiz's timer at 200 % text.
            Item { implicitWidth: 130; implicitHeight: 40 }
        }
    }

    TextMetrics {
        id: metrics
    }

    TestCase {
        name: "TitleBar"
        when: windowShown

        function cleanup() {
            if (Theme.textSize !== 100)
                Theme.stepTextSize(0);
        }

        function titleOf(bar) {
            const title = findChild(bar, "titleText");
            verify(title, "no title text");
            return title;
        }

        function test_wordsStayWhole_data() {
            return [
                { tag: "one word, 100 %", title: "Proefexamen", steps: 0, fullSize: true },
                { tag: "one word, 200 %", title: "Proefexamen", steps: 5, fullSize: false },
                { tag: "two short words, 200 %", title: "Nieuwe sessie", steps: 5, fullSize: true },
            ];
        }

        function test_wordsStayWhole(data) {
            for (let i = 0; i < data.steps; ++i)
                Theme.stepTextSize(1);
            const bar = createTemporaryObject(barComponent, scene, { title: data.title });
            const title = titleOf(bar);
            tryVerify(() => title.width > 0);
            waitForRendering(bar);
            metrics.font = title.font;
            for (const word of data.title.split(" ")) {
                metrics.text = word;
                verify(metrics.advanceWidth <= title.width + 0.5,
                       `"${word}" is ${metrics.advanceWidth} wide in a title of ${title.width}`);
            }
            compare(title.size === title.fullSize, data.fullSize,
                    `drawn at ${title.size} of ${title.fullSize}`);
        }
    }
}
