#pragma once

// Keeps the keyboard focus, and the screen reader with it, on a control the student can use.
//
// Qt hands the focus through passing holders and tells the accessibility bridge of each: a
// dialog, sheet or menu that closes leaves the focus on the window's root until its closing
// animation ends (the screen reader says the window's name and "layered pane"), and then on a
// page's frame on the way to its control (which the screen reader reads whole). Here:
// - a dialog, sheet or menu that closes gives the focus back at once to the control that had it
//   before it opened, when that control is still there to take it;
// - a control that goes while it has the focus (the row of a list that was deleted) leaves it
//   to its neighbour in the Tab chain, the next one or else the one before, rather than to the
//   window, where the next Tab would start again at its first control;
// - a change of focus reaches the screen reader only once the turn of the event loop that made
//   it is over, and only for the element that holds the focus then, so a holder passed through
//   on the way is never announced. Whatever else is sent as a focus change (an alert presented
//   through it) goes through at once.

#include <QObject>
#include <QPointer>

class QAccessibleEvent;
class QQuickItem;
class QQuickWindow;

class FocusKeeper : public QObject {
    Q_OBJECT

public:
    // Keeps `window`'s focus for as long as the window exists.
    static void install(QQuickWindow *window);

    // The accessibility update handler that holds focus changes back until they settle.
    static void filterAccessibilityUpdate(QAccessibleEvent *event);

private:
    explicit FocusKeeper(QQuickWindow *window);

    void focusMoved();
    void holdFocusEvent(QQuickItem *item);
    void scheduleSettle();
    void settle();
    void tellHeldFocus();
    bool isRoot(const QQuickItem *item) const;
    bool canTakeFocus(const QQuickItem *item) const;
    void focusNeighbour();

    QPointer<QQuickWindow> m_window;
    // The item that last had the focus outside every popup.
    QPointer<QQuickItem> m_lastOutside;
    // The last control in the Tab chain to have it there, and its neighbours in the chain then.
    QPointer<QQuickItem> m_lastControl;
    QPointer<QQuickItem> m_nextOfLast;
    QPointer<QQuickItem> m_previousOfLast;
    // The focus fell to no control: if that is because m_lastControl went, a neighbour takes it.
    bool m_checkLost = false;
    // The focus left a popup for the window's root: it goes back to m_lastOutside.
    bool m_giveBack = false;
    // The element of the last focus change not yet told to the screen reader.
    QPointer<QQuickItem> m_heldFocus;
    bool m_settleScheduled = false;
    bool m_wasInPopup = false;
};
