import QtQuick
import QtQuick.Templates as T

// One choice out of several that its owner keeps (an answer option, a session type), heard by a
// screen reader as a radio button that is checked exactly while `chosen`. A tap, or the screen
// reader's press or toggle, only reports itself: the owner's answer comes back through `chosen`.
T.RadioButton {
    id: control

    property bool chosen: false

    function tap() {
        if (!enabled)
            return;
        if (!checked) {
            toggle();
            toggled();
        }
        clicked();
    }

    // The owner decides, also between siblings.
    autoExclusive: false
    checked: chosen
    // A tap checks the button itself; the owner's state takes over again.
    onToggled: checked = Qt.binding(() => control.chosen)
    focusPolicy: Qt.StrongFocus
    indicator: null
    Accessible.name: text
    Accessible.onPressAction: control.tap()
    Accessible.onToggleAction: control.tap()
}
