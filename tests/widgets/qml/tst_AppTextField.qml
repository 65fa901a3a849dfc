import QtQuick
import QtQuick.Layouts
import QtTest
import Veltora

// The outlined text field: its label and where the validation message goes.
Item {
    id: scene
    width: 500
    height: 400

    // In a column layout as on the login form, which gives the field its implicit height.
    Component {
        id: formComponent
        ColumnLayout {
            property alias field: field
            width: 400
            spacing: 14
            AppTextField { id: field; Layout.fillWidth: true; label: "E-mailadres"; leadingIcon: "mail" }
        }
    }
    Component {
        id: otherComponent
        AppTextField { y: 200; width: 400; label: "Wachtwoord" }
    }

    TestCase {
        name: "AppTextField"
        when: windowShown

        function field(data) {
            const form = createTemporaryObject(formComponent, scene);
            const field = form.field;
            field.text = data.text;
            waitForRendering(form);
            // The message comes after a submission, on a field already laid out.
            field.errorText = data.error;
            // Something else to hold the focus when the field should not.
            const other = createTemporaryObject(otherComponent, scene);
            if (data.focused)
                field.forceActiveFocus();
            else
                other.forceActiveFocus();
            compare(field.activeFocus, data.focused);
            waitForRendering(field);
            return field;
        }

        function states() {
            return [
                { tag: "empty", text: "", error: "", focused: false },
                { tag: "filled", text: "jan@", error: "", focused: false },
                { tag: "focused", text: "", error: "", focused: true },
                { tag: "error", text: "jan", error: "Vul je e-mailadres in", focused: false },
                { tag: "focused with error", text: "jan", error: "Vul je e-mailadres in",
                  focused: true },
                { tag: "empty with error", text: "", error: "Vul je e-mailadres in",
                  focused: false },
            ];
        }

        function test_label_data() { return states(); }

        // Size 13, weight 600 and inkMuted in every state: focus and errors show on the outline.
        function test_label(data) {
            const label = findChild(field(data), "fieldLabel");
            compare(label.font.pixelSize, 13);
            compare(label.font.weight, Font.DemiBold);
            verify(Qt.colorEqual(label.color, Theme.inkMuted), String(label.color));
        }

        function test_errorUnderTheOutline_data() { return states(); }

        // The outline keeps the field's height and the typed text its place; the message lies
        // below the outline, at least 4 apart.
        function test_errorUnderTheOutline(data) {
            const control = field(data);
            compare(control.background.y, 0);
            compare(control.background.height, control.fieldHeight);
            const cursorMiddle = control.cursorRectangle.y + control.cursorRectangle.height / 2;
            fuzzyCompare(cursorMiddle, control.fieldHeight / 2, 1);
            const message = findChild(control, "errorLabel");
            compare(message.visible, data.error !== "");
            if (data.error === "") {
                compare(control.height, control.fieldHeight);
                return;
            }
            verify(message.y >= control.background.y + control.background.height + 4,
                   "message at " + message.y);
            // The layout keeps room for the message below the field.
            verify(control.height >= message.y + message.implicitHeight);
        }
    }
}
