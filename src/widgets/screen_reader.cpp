/*
 * Moves the keyboard focus as pages come and go, and prepares text and sibling order for reading.
 * leavePage files the focused control under its page in m_left, and enterPage takes it out again,
 * so an entry serves one return. leavePage must run while the focus is still inside the page;
 * otherwise it drops the page's entry.
 */
#include "widgets/screen_reader.h"

#include "widgets/accessible_items.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTextDocumentFragment>

ScreenReader::ScreenReader(QObject *parent)
    : QObject(parent) {}

void ScreenReader::present(QQuickItem *alert) {
    AccessibleItems::presentAlert(alert);
}

void ScreenReader::enterPage(QQuickItem *page) {
    if (!page || !page->window())
        return;
    const QQuickItem *focus = page->window()->activeFocusItem();
    if (focus && focus != page && page->isAncestorOf(focus) && focus->activeFocusOnTab())
        return;
    // The entry is gone even if its control is now hidden or disabled; the page's first control is
    // then tried.
    if (const QPointer<QQuickItem> left = m_left.take(page);
        left && page->isAncestorOf(left) && left->isVisible() && left->isEnabled() &&
        left->activeFocusOnTab()) {
        left->forceActiveFocus(Qt::TabFocusReason);
        return;
    }
    QQuickItem *first = page->nextItemInFocusChain(true);
    // The Tab chain wraps around the window, so a page without a Tab stop can yield an item
    // outside it.
    if (first && page->isAncestorOf(first))
        first->forceActiveFocus(Qt::TabFocusReason);
}

void ScreenReader::leavePage(QQuickItem *page) {
    // A page that went took its controls with it.
    m_left.removeIf([](const auto &entry) { return entry.value().isNull(); });
    if (!page || !page->window())
        return;
    QQuickItem *focus = page->window()->activeFocusItem();
    if (focus && focus != page && page->isAncestorOf(focus))
        m_left.insert(page, focus);
    else
        m_left.remove(page);
}

QString ScreenReader::plainText(const QString &richText) {
    // Paragraph breaks become single spaces: "<p>a</p><p>b</p>" gives "a b".
    return QTextDocumentFragment::fromHtml(richText).toPlainText().simplified();
}

void ScreenReader::placeAfter(QQuickItem *item, QQuickItem *sibling) {
    if (item && sibling && item != sibling && item->parentItem() == sibling->parentItem())
        item->stackAfter(sibling);
}

void ScreenReader::placeBefore(QQuickItem *item, QQuickItem *sibling) {
    if (item && sibling && item != sibling && item->parentItem() == sibling->parentItem())
        item->stackBefore(sibling);
}
