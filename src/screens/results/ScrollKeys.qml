import QtQuick

// Keyboard scrolling for a page: arrows by a line, Page Up/Down by a screen, Home and End.
// Put it inside a Flickable; it takes the focus of the page.
Item {
    id: keys

    required property Flickable flickable

    focus: true
    width: 0
    height: 0

    function scrollTo(y) {
        const top = flickable.originY
        const bottom = Math.max(top, flickable.originY + flickable.contentHeight - flickable.height)
        flickable.contentY = Math.max(top, Math.min(bottom, y))
    }

    Keys.onPressed: (event) => {
        const y = flickable.contentY
        switch (event.key) {
        case Qt.Key_Down: scrollTo(y + 60); break
        case Qt.Key_Up: scrollTo(y - 60); break
        case Qt.Key_PageDown: scrollTo(y + flickable.height * 0.9); break
        case Qt.Key_PageUp: scrollTo(y - flickable.height * 0.9); break
        case Qt.Key_Home: scrollTo(flickable.originY); break
        case Qt.Key_End: scrollTo(flickable.originY + flickable.contentHeight); break
        default: return
        }
        event.accepted = true
    }
}
