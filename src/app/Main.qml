import QtQuick
import Veltora
import QtQuick.Templates as T

// The one window: the navigation stack with the root as its first page, and above it the
// dialogs and the transient messages. The stack mirrors Navigator, which owns the truth.
// The shell shows the window once it has its remembered geometry. Window and stack are the
// templates: the start loads no control style (a style's plugins and types cost about 6 ms
// before the first frame), and the pages draw every control themselves.
T.ApplicationWindow {
    id: window

    width: 1100
    height: 760
    // The narrowest layouts of every page are drawn for 400 wide.
    minimumWidth: 400
    minimumHeight: 520
    // Qt 6.4's qmllint types Qt.application without the displayName that QtQuick adds.
    title: Qt.application.displayName // qmllint disable type
    color: Theme.pageBackground

    // The window's back action (Escape, the back key, the mouse's back button). A page may
    // guard it with a handleBack() function of its own, which decides whether to leave.
    function goBack() {
        if (stack.depth < 2 || Dialogs.openCount > 0)
            return
        const page = stack.currentItem
        // Only some pages have handleBack(); the check is for exactly that.
        if (page && typeof page.handleBack === "function") // qmllint disable type
            page.handleBack()
        else
            Navigator.pop()
    }

    // A page may hold the closing back with a handleClose() function that yields false; it then
    // closes the window itself once it may.
    onClosing: (close) => {
        const page = stack.currentItem
        if (page && typeof page.handleClose === "function" && !page.handleClose())
            close.accepted = false
    }

    T.StackView {
        id: stack
        objectName: "stack"
        anchors.fill: parent
        focus: true
        // Made by the stack from a component, so that the root is in the window, at the window's
        // size, before it makes its first page: a page made outside the window would be laid out
        // for a window of no width first and then again for the real one.
        initialItem: Component { Root {} }

        // Pages slide in from the side they come from.
        component Slide: XAnimator {
            duration: 400
            easing.type: Easing.OutCubic
        }
        pushEnter: Transition { Slide { from: stack.width; to: 0 } }
        pushExit: Transition { Slide { from: 0; to: -stack.width } }
        popEnter: Transition { Slide { from: -stack.width; to: 0 } }
        popExit: Transition { Slide { from: 0; to: stack.width } }
        replaceEnter: Transition { Slide { from: stack.width; to: 0 } }
        replaceExit: Transition { Slide { from: 0; to: -stack.width } }
        // The stack is no place on the accessibility bus: its pages are the window's content
        // there, and a screen reader does not name a nameless "layered pane" on the way to them.
        Accessible.ignored: true

        // A page that opened (or came back) puts the focus on a control of its own.
        onBusyChanged: if (!busy && currentItem) ScreenReader.enterPage(currentItem)

        Connections {
            target: Navigator
            function onPushRequested(url, properties) {
                ScreenReader.leavePage(stack.currentItem)
                stack.push(url, properties)
            }
            function onReplaceRequested(url, properties) { stack.replace(stack.currentItem, url, properties) }
            function onPopRequested() { stack.pop() }
            function onPopToFirstRequested() { stack.pop(stack.get(0)) }
        }

        TapHandler {
            acceptedButtons: Qt.BackButton
            onTapped: window.goBack()
        }
    }

    Shortcut {
        // Qt 6.4's qmllint does not resolve QtQuick's StandardKey namespace.
        sequences: [StandardKey.Back, "Escape"] // qmllint disable unqualified
        enabled: stack.depth > 1 && Dialogs.openCount === 0
        onActivated: window.goBack()
    }

    // The text size: larger, smaller and back to 100 %, as in every program that shows text.
    // The platform's zoom keys are these same keys here; naming them twice would make each
    // press ambiguous, and an ambiguous shortcut does nothing.
    Shortcut {
        sequences: ["Ctrl+=", "Ctrl++"]
        onActivated: Theme.stepTextSize(1)
    }
    Shortcut {
        sequence: "Ctrl+-"
        onActivated: Theme.stepTextSize(-1)
    }
    Shortcut {
        sequence: "Ctrl+0"
        onActivated: Theme.stepTextSize(0)
    }

    DialogHost {}

    ToastHost {
        anchors.fill: parent
        z: 10
        // A page with a bar of buttons at its bottom edge says how tall it is, so that the
        // message floats above the bar rather than over its buttons.
        clearance: stack.currentItem?.toastClearance ?? 0
    }
}
