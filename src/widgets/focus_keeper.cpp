#include "widgets/focus_keeper.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

QAccessible::UpdateHandler g_nextHandler = nullptr;

FocusKeeper *keeperOf(const QQuickWindow *window) {
    return window ? window->findChild<FocusKeeper *>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// A dialog's, sheet's or menu's content: its items live under the popup's own item.
bool insidePopup(const QQuickItem *item) {
    for (; item; item = item->parentItem()) {
        if (item->inherits("QQuickPopupItem"))
            return true;
    }
    return false;
}

// The element holds the focus: it is the focused item, or the accessible element around it.
bool holdsFocus(const QQuickItem *item) {
    const QQuickWindow *window = item ? item->window() : nullptr;
    const QQuickItem *focused = window ? window->activeFocusItem() : nullptr;
    return focused && (item == focused || item->isAncestorOf(focused));
}

// Tells the bridge, past the filter.
void forward(QAccessibleEvent *event) {
    QAccessible::installUpdateHandler(g_nextHandler);
    QAccessible::updateAccessibility(event);
    g_nextHandler = QAccessible::installUpdateHandler(&FocusKeeper::filterAccessibilityUpdate);
}

} // namespace

FocusKeeper::FocusKeeper(QQuickWindow *window)
    : QObject(window)
    , m_window(window) {
    connect(window, &QQuickWindow::activeFocusItemChanged, this, &FocusKeeper::focusMoved);
}

void FocusKeeper::install(QQuickWindow *window) {
    if (!window || keeperOf(window))
        return;
    new FocusKeeper(window);
    static const bool filtering = [] {
        g_nextHandler = QAccessible::installUpdateHandler(&FocusKeeper::filterAccessibilityUpdate);
        return true;
    }();
    Q_UNUSED(filtering);
}

void FocusKeeper::filterAccessibilityUpdate(QAccessibleEvent *event) {
    if (event->type() == QAccessible::Focus && QAccessible::isActive()) {
        auto *item = qobject_cast<QQuickItem *>(event->object());
        if (FocusKeeper *keeper = item ? keeperOf(item->window()) : nullptr) {
            if (holdsFocus(item)) {
                keeper->holdFocusEvent(item);
                return;
            }
            // Presented through the focus (an alert): the focus change held back comes first,
            // in the order the two happened.
            keeper->tellHeldFocus();
        }
    }
    forward(event);
}

bool FocusKeeper::isRoot(const QQuickItem *item) const {
    // The window's root, an application window's content item on it (which the window's
    // "contentItem" is there), and the popups' overlay.
    if (!item || !m_window)
        return false;
    return item == m_window->contentItem() ||
           item == m_window->property("contentItem").value<QQuickItem *>() ||
           item->inherits("QQuickOverlay");
}

void FocusKeeper::focusMoved() {
    if (!m_window)
        return;
    QQuickItem *item = m_window->activeFocusItem();
    const bool inPopup = item && insidePopup(item);
    if (item && !inPopup && !isRoot(item)) {
        m_lastOutside = item;
        m_giveBack = false;
        if (item->activeFocusOnTab()) {
            m_lastControl = item;
            m_nextOfLast = item->nextItemInFocusChain(true);
            m_previousOfLast = item->nextItemInFocusChain(false);
        }
    } else if (m_wasInPopup && (!item || isRoot(item))) {
        m_giveBack = true;
        scheduleSettle();
    }
    // A control being destroyed still looks alive here; whether it went is seen once it has.
    if (!inPopup && (!item || !item->activeFocusOnTab())) {
        m_checkLost = true;
        scheduleSettle();
    }
    m_wasInPopup = inPopup;
}

bool FocusKeeper::canTakeFocus(const QQuickItem *item) const {
    return item && item->window() == m_window && item->isVisible() && item->isEnabled() &&
           !insidePopup(item);
}

void FocusKeeper::focusNeighbour() {
    for (QQuickItem *neighbour : {m_nextOfLast.data(), m_previousOfLast.data()}) {
        if (canTakeFocus(neighbour) && neighbour->activeFocusOnTab()) {
            neighbour->forceActiveFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void FocusKeeper::holdFocusEvent(QQuickItem *item) {
    m_heldFocus = item;
    scheduleSettle();
}

void FocusKeeper::scheduleSettle() {
    if (m_settleScheduled)
        return;
    m_settleScheduled = true;
    QMetaObject::invokeMethod(this, &FocusKeeper::settle, Qt::QueuedConnection);
}

void FocusKeeper::settle() {
    m_settleScheduled = false;
    if (!m_window)
        return;
    if (m_giveBack) {
        m_giveBack = false;
        QQuickItem *now = m_window->activeFocusItem();
        if ((!now || isRoot(now)) && canTakeFocus(m_lastOutside))
            m_lastOutside->forceActiveFocus(Qt::OtherFocusReason);
    }
    // Also where the popup's opener went: the fall to the root asked for this check as well.
    if (m_checkLost) {
        m_checkLost = false;
        QQuickItem *now = m_window->activeFocusItem();
        if (!m_lastControl && (!now || (!now->activeFocusOnTab() && !insidePopup(now))))
            focusNeighbour();
    }
    tellHeldFocus();
}

void FocusKeeper::tellHeldFocus() {
    if (QQuickItem *item = m_heldFocus) {
        m_heldFocus = nullptr;
        if (holdsFocus(item)) {
            QAccessibleEvent event(item, QAccessible::Focus);
            forward(&event);
        }
    }
}
