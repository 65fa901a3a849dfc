import QtQuick
import Veltora

// The transient message of Toasts: floating at the bottom of the window, inset from its edges.
Item {
    ToastBar {
        objectName: "toast"
        text: Toasts.text
        shown: Toasts.visible
    }
}
