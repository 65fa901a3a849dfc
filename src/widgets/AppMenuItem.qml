import QtQuick
import QtQuick.Controls

// An entry of a pop-up menu; a screen reader's press triggers it as a click does.
MenuItem {
    id: control

    Accessible.name: text
    // A click triggers the entry and closes its menu (this Qt has no click() of its own).
    Accessible.onPressAction: if (control.enabled) control.clicked()
}
