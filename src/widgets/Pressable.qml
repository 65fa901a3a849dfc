import QtQuick
import QtQuick.Templates as T

// The base of every push button of the program. A screen reader's press (or toggle) action does
// what a tap does: Qt Quick's own controls ignore those actions unless the item handles them.
// ChoiceButton and PageTabButton do the same for answers and tabs.
T.AbstractButton {
    id: control

    // What a tap does, for a screen reader's action (this Qt has no click() of its own).
    function tap() {
        if (!enabled)
            return;
        if (checkable) {
            toggle();
            toggled();
        }
        clicked();
    }

    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Accessible.onPressAction: control.tap()
    Accessible.onToggleAction: control.tap()
}
