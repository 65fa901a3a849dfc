import QtQuick
import QtQuick.Templates as T

// The base of every push button of the program. A screen reader's press (or toggle) action does
// what a tap does: Qt Quick's own controls ignore those actions unless the item handles them.
// ChoiceButton and PageTabButton do the same for answers and tabs.
T.AbstractButton {
    id: control

    // Work the control started is under way: a press does nothing until it is over. The control
    // stays enabled and keeps the keyboard focus: a disabled item gives the focus up to the
    // window, where a screen reader names a nameless container, and the student is not back on
    // the control once the work is done.
    property bool busy: false

    // What a tap does, for a screen reader's action (this Qt has no click() of its own).
    function tap() {
        if (!enabled || busy)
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

    // While busy, the keys that press a button and the pointer's presses are taken here.
    Keys.onPressed: (event) => event.accepted = control.busy && control.pressKey(event.key)
    Keys.onReleased: (event) => event.accepted = control.busy && control.pressKey(event.key)

    function pressKey(key) {
        return key === Qt.Key_Space || key === Qt.Key_Return || key === Qt.Key_Enter || key === Qt.Key_Select
    }

    MouseArea {
        anchors.fill: parent
        z: 1
        enabled: control.busy
        acceptedButtons: Qt.AllButtons
    }
}
