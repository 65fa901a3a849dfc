import QtQuick
import QtTest
import Veltora

Item {
    id: scene
    width: 500
    height: 400

    Component {
        id: viewComponent
        ErrorView { anchors.fill: parent }
    }
    Component {
        id: narrowComponent
        ErrorView { width: 280; height: 400 }
    }
    SignalSpy {
        id: retrySpy
        signalName: "retry"
    }

    TestCase {
        name: "ErrorView"
        when: windowShown

        function test_message_data() {
            return [
                { tag: "service message", text: "Je sessie is verlopen.", shown: "Je sessie is verlopen." },
                { tag: "no message", text: "", shown: "Er ging iets mis." },
            ];
        }

        function test_message(data) {
            const view = createTemporaryObject(viewComponent, scene, { text: data.text });
            const label = findChild(view, "errorMessage");
            verify(label);
            compare(label.text, data.shown);
            compare(label.Accessible.name, data.shown);
        }

        function cleanup() {
            if (Theme.textSize !== 100)
                Theme.stepTextSize(0);
        }

        // At 200 % text "Opnieuw proberen" is wider than a narrow view: the label wraps, the
        // button stays inside the view's margins.
        function test_retryButtonStaysInsideANarrowView() {
            for (let i = 0; i < 5; ++i)
                Theme.stepTextSize(1);
            const view = createTemporaryObject(narrowComponent, scene);
            waitForRendering(view);
            const button = findChild(view, "retryButton");
            const place = button.mapToItem(view, 0, 0, button.width, button.height);
            verify(place.x >= 24 && place.x + place.width <= view.width - 24,
                   `the button lies at ${place.x}..${place.x + place.width} in a view of ${view.width}`);
        }

        function test_retryButtonRetries() {
            const view = createTemporaryObject(viewComponent, scene, { text: "Fout" });
            retrySpy.target = view;
            retrySpy.clear();
            waitForRendering(view);
            const button = findChild(view, "retryButton");
            verify(button);
            compare(button.text, "Opnieuw proberen");
            mouseClick(button);
            compare(retrySpy.count, 1);
        }
    }
}
