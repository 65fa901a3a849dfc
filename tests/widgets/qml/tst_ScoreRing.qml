import QtQuick
import QtTest
import Veltora

Item {
    id: scene
    width: 400
    height: 400

    Component {
        id: ringComponent
        ScoreRing { size: 120 }
    }
    Component {
        id: painterComponent
        RingPainter { width: 100; height: 100; color: Theme.success; trackColor: Theme.hairline }
    }

    TestCase {
        name: "ScoreRing"
        when: windowShown

        function test_endsAtRoundedClampedTarget_data() {
            return [
                { tag: "62.5", percentage: 62.5, shown: 62.5, label: "63%" },
                { tag: "above 100", percentage: 120, shown: 100, label: "100%" },
                { tag: "below 0", percentage: -5, shown: 0, label: "0%" },
                { tag: "0", percentage: 0, shown: 0, label: "0%" },
            ];
        }

        function test_endsAtRoundedClampedTarget(data) {
            const ring = createTemporaryObject(ringComponent, scene, { percentage: data.percentage });
            tryCompare(ring, "settled", true, 3000);
            compare(ring.shown, data.shown);
            compare(ring.label, data.label);
        }

        function test_runsFromWhereItStandsToANewTarget() {
            const ring = createTemporaryObject(ringComponent, scene, { percentage: 80 });
            tryCompare(ring, "settled", true, 3000);
            ring.percentage = 30;
            verify(!ring.settled);
            // It starts from 80, not from 0: the first values after the change lie above 30.
            tryVerify(() => ring.shown < 80 && ring.shown > 30, 1000);
            tryCompare(ring, "settled", true, 3000);
            compare(ring.label, "30%");
        }

        function cleanup() {
            if (Theme.textSize !== 100)
                Theme.stepTextSize(0);
        }

        function test_labelStaysInsideTheTrack_data() {
            return [
                { tag: "100 %", steps: 0 },
                { tag: "200 %", steps: 5 },
            ];
        }

        // "100%" in the display face at 200 % text is wider than the ring's inside.
        function test_labelStaysInsideTheTrack(data) {
            for (let i = 0; i < data.steps; ++i)
                Theme.stepTextSize(1);
            const ring = createTemporaryObject(ringComponent, scene, { percentage: 100 });
            tryCompare(ring, "settled", true, 3000);
            const label = findChild(ring, "ringLabel");
            const inside = ring.width * (1 - 2 * 0.09);
            verify(label.contentWidth <= inside, label.contentWidth + " of " + inside);
            if (data.steps === 0)
                compare(label.font.pixelSize, Math.round(0.24 * ring.size));
        }

        function topOfTrack(painter) {
            // The middle of the stroke at the top of the circle.
            const stroke = 0.09 * painter.width;
            return grabImage(painter).pixel(painter.width / 2, Math.floor(stroke / 2));
        }

        function test_noArcAtZero() {
            const painter = createTemporaryObject(painterComponent, scene, { progress: 0 });
            waitForRendering(painter);
            verify(Qt.colorEqual(topOfTrack(painter), Theme.hairline),
                   "top is " + topOfTrack(painter));
        }

        function test_theSmallestProgressShowsAtTheTop() {
            // The round end of even a tiny arc shows, so the bare track at 0 means no arc.
            const painter = createTemporaryObject(painterComponent, scene, { progress: 0.002 });
            waitForRendering(painter);
            verify(Qt.colorEqual(topOfTrack(painter), Theme.success),
                   "top is " + topOfTrack(painter));
        }

        function test_arcStartsAtTheTop() {
            const painter = createTemporaryObject(painterComponent, scene, { progress: 0.25 });
            waitForRendering(painter);
            verify(Qt.colorEqual(topOfTrack(painter), Theme.success),
                   "top is " + topOfTrack(painter));
            // The left side (the last quarter, clockwise) is still the bare track.
            const left = grabImage(painter).pixel(Math.floor(0.045 * painter.width), painter.height / 2);
            verify(Qt.colorEqual(left, Theme.hairline), "left is " + left);
        }
    }
}
