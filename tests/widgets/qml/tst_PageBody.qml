import QtQuick
import QtQuick.Layouts
import QtTest
import Veltora

Item {
    id: scene
    width: 1400
    height: 600

    Component {
        id: bodyComponent
        PageBody {
            width: scene.width
            maxWidth: 1000
            Rectangle { objectName: "child"; Layout.fillWidth: true; implicitHeight: 20 }
        }
    }

    TestCase {
        name: "PageBody"
        when: windowShown

        function test_padding_data() {
            return [
                { tag: "narrow window", windowWidth: 500, padding: undefined, expected: 16 },
                { tag: "wide window", windowWidth: 800, padding: undefined, expected: 24 },
                { tag: "explicit on narrow", windowWidth: 500, padding: 10, expected: 10 },
                { tag: "explicit on wide", windowWidth: 800, padding: 10, expected: 10 },
            ];
        }

        function test_padding(data) {
            scene.Window.window.width = data.windowWidth;
            tryCompare(scene.Window, "width", data.windowWidth);
            const props = data.padding === undefined ? {} : { padding: data.padding };
            const body = createTemporaryObject(bodyComponent, scene, props);
            const child = findChild(body, "child");
            waitForRendering(body);
            const frame = Math.min(body.width, 1000);
            compare(child.mapToItem(body, 0, 0).y, data.expected);
            compare(child.width, frame - 2 * data.expected);
            compare(child.mapToItem(body, 0, 0).x, (body.width - frame) / 2 + data.expected);
        }
    }
}
