import QtQuick
import QtTest
import Veltora

// The score bar's parts keep to its rounded ends, however narrow the part at an end is.
Rectangle {
    id: scene
    width: 300
    height: 100
    color: "white"

    Component {
        id: barComponent
        ScoreBar { x: 20; y: 20; width: 120 }
    }

    TestCase {
        name: "ScoreBar"
        when: windowShown

        function isWhite(colour) {
            return Qt.colorEqual(colour, "white");
        }
        // Painted wholly in one of the bar's colours, without the background showing through.
        function isSolid(colour) {
            return [Theme.success, Theme.dangerSoft, Theme.hairline].some(
                        solid => Qt.colorEqual(colour, solid));
        }

        function test_roundedEnds_data() {
            return [
                { tag: "a sliver of red at the end", correct: 119, total: 120 },
                { tag: "a sliver of green at the start", correct: 1, total: 120 },
                { tag: "all green", correct: 3, total: 3 },
                { tag: "all red", correct: 0, total: 4 },
                { tag: "no questions", correct: 0, total: 0 },
            ];
        }

        // At both ends the corner pixel lies outside the rounded outline and its neighbour
        // along the edge only partly inside, while the middle of each end is painted.
        function test_roundedEnds(data) {
            const bar = createTemporaryObject(barComponent, scene,
                                              { correct: data.correct, total: data.total });
            waitForRendering(bar);
            const image = grabImage(scene);
            const left = bar.x;
            const right = bar.x + bar.width - 1;
            const top = bar.y;
            const bottom = bar.y + bar.height - 1;
            for (const x of [left, right]) {
                const inward = x === left ? 1 : -1;
                for (const y of [top, bottom]) {
                    verify(isWhite(image.pixel(x, y)), "corner " + x + "," + y + " is "
                                                       + image.pixel(x, y));
                    verify(!isSolid(image.pixel(x + inward, y)), "beside the corner " + x + ","
                           + y + " is " + image.pixel(x + inward, y));
                }
                verify(isSolid(image.pixel(x + inward, bar.y + 3)), "end at " + x + " is "
                       + image.pixel(x + inward, bar.y + 3));
            }
        }
    }
}
