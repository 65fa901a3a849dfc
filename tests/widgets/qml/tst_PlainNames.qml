import QtQuick
import QtTest
import Veltora

// Names from the service are shown as they are: a tag in a name is text, not markup, and the
// line breaks around it stay.
Item {
    id: scene
    width: 700
    height: 500

    readonly property string name: "Veiligheid <i>VCA</i> & co\nBasis"

    Component {
        id: headerComponent
        PageHeader { width: 600 }
    }
    Component {
        id: titleBarComponent
        TitleBar { width: 600 }
    }
    Component {
        id: hostComponent
        DialogHost { anchors.fill: parent }
    }

    // The visible text item below `item` that shows `text`.
    function textShowing(item, text) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i];
            if (child.text === text && child.lineCount !== undefined)
                return child;
            const found = textShowing(child, text);
            if (found)
                return found;
        }
        return null;
    }

    TestCase {
        name: "PlainNames"
        when: windowShown

        function test_header_data() {
            return [
                { tag: "page title", component: headerComponent, field: "title" },
                { tag: "page subtitle", component: headerComponent, field: "subtitle" },
                { tag: "bar title", component: titleBarComponent, field: "title" },
                { tag: "bar subtitle", component: titleBarComponent, field: "subtitle" },
            ];
        }

        function test_header(data) {
            const props = {};
            props[data.field] = scene.name;
            const header = createTemporaryObject(data.component, scene, props);
            const label = scene.textShowing(header, scene.name);
            verify(label, "a text shows the name");
            // As markup the line break would fold into a space.
            tryCompare(label, "lineCount", 2);
        }

        function test_dialog() {
            const host = createTemporaryObject(hostComponent, scene);
            // What Dialogs.show sends to the host for the deletion question of a result.
            Dialogs.opened(999, { title: "Resultaat verwijderen?", text: scene.name,
                                  buttons: ["Annuleren", "Verwijderen"], emphasized: 1, tone: 2 });
            const dialog = findChild(host, "dialog");
            verify(dialog);
            tryCompare(dialog, "opened", true);
            const body = findChild(host, "dialogText");
            compare(body.text, scene.name);
            compare(body.lineCount, 2);
            dialog.close();
            tryVerify(() => findChild(host, "dialog") === null);
        }
    }
}
