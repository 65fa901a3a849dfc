#pragma once

// Keeps the keyboard focus in view: whenever an item of the window takes the focus, each
// flickable around it (a page's scrolling body, a list, a sheet) scrolls just far enough to show
// it whole, with a little room, and no further than its content reaches. A control a student
// tabs to is never left below the fold or under a page's bar.

#include <QObject>
#include <QPointer>

class QQuickItem;
class QQuickWindow;

class FocusScroller : public QObject {
    Q_OBJECT

public:
    // Follows `window`'s focus for as long as the window exists.
    static void install(QQuickWindow *window);

    // Scrolls the flickables around `item` until it shows whole (as far as each can).
    static void reveal(QQuickItem *item);

private:
    explicit FocusScroller(QQuickWindow *window);
    void focusMoved();

    QPointer<QQuickWindow> m_window;
};
