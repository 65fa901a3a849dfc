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
