import QtQuick
import QtTest
import Veltora

// A line height given as a factor is the font size times that factor, whatever the font's own
// line spacing: three lines of 14 at 1.5 are 63 high, not three times 1.5 font line spacings.
Item {
    id: scene
    width: 600
    height: 400

    Component {
        id: bodyComponent
        BodyText { width: 500; text: "Een\nTwee\nDrie" }
    }

    TestCase {
        name: "LineHeight"
        when: windowShown

        // The sizes and factors the pages use.
        function test_fixedLines_data() {
            return [
                { tag: "14 at 1.45", size: 14, factor: 1.45 },
                { tag: "13.5 at 1.5", size: 13.5, factor: 1.5 },
                { tag: "14.5 at 1.5", size: 14.5, factor: 1.5 },
                { tag: "15.5 at 1.3", size: 15.5, factor: 1.3 },
            ];
        }

        function test_fixedLines(data) {
            const label = createTemporaryObject(bodyComponent, scene,
                                                { size: data.size, lineHeightFactor: data.factor });
            tryCompare(label, "lineCount", 3);
            fuzzyCompare(label.contentHeight, 3 * data.size * data.factor, 1);
        }

        // Without a factor the font keeps its own line spacing.
        function test_withoutFactor() {
            const label = createTemporaryObject(bodyComponent, scene, { size: 14 });
            tryCompare(label, "lineCount", 3);
            compare(label.lineHeightMode, Text.ProportionalHeight);
            compare(label.lineHeight, 1);
        }
    }
}
