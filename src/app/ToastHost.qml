import QtQuick
import Veltora

// The transient message of Toasts: floating at the bottom of the window, inset from its edges,
// above `clearance` (a page's bottom bar).
Item {
    id: host

    property real clearance: 0

    ToastBar {
        objectName: "toast"
        text: Toasts.text
        shown: Toasts.visible
        clearance: host.clearance
    }
}
