#pragma once

// What Qt 6.4's accessibility bridge leaves out for Qt Quick items, put back for all of them: a
// disabled item is reported disabled, with the change sent when it happens; a field that hides
// its text keeps its name; a control that takes no focus is not reported focusable; a combo box
// says it opens a list, and whether it is open; an item with a property `accessibleExpanded`
// (bool, with its change signal) is reported expandable, expanded or collapsed, and the change
// is sent when it happens.
//
// And a way to be heard: Qt 6.4 has no announcement event, the desktop's screen reader ignores an
// alert that appears inside a window, and the bridge sends a changed description or name as an
// object instead of its text. What the screen reader does present is an element that takes the
// focus, so an alert is presented by telling the bridge it took the focus.

class QQuickItem;

namespace AccessibleItems {

// Installs the accessible-interface factory for Qt Quick items. Call before the first window.
void install();

// Has the screen reader present `alert` now: an item with the alert role whose name is the
// message. The keyboard focus stays where it is; the screen reader follows it again at the next
// move. Nothing happens while no assistive technology listens.
void presentAlert(QQuickItem *alert);

} // namespace AccessibleItems
