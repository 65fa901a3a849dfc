import QtQuick
import QtQuick.Templates as T

// One page of a navigation bar, rail or segmented filter, heard by a screen reader as a page tab
// that is selected exactly while `chosen`. A tap, or the screen reader's press, reports itself;
// the owner moves `chosen`.
T.TabButton {
    id: control

    property bool chosen: false

    function tap() {
        if (enabled)
            clicked();
    }

    // The owner keeps which tab is shown.
    checkable: false
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Accessible.selectable: true
    Accessible.selected: chosen
    Accessible.onPressAction: control.tap()
}
