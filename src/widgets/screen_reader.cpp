/*
 * Steers what assistive technology meets next: it forwards alerts, moves the keyboard focus into a
 * freshly opened page, reorders siblings and strips markup from text. The functions keep no state,
 * and those taking items do the work on the items passed in.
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
    // Focus on the page itself, or on something inside that is no Tab stop, does not count.
    if (focus && focus != page && page->isAncestorOf(focus) && focus->activeFocusOnTab())
        return;
    QQuickItem *first = page->nextItemInFocusChain(true);
    // The chain can lead out of a page without Tab stops; focus then stays put.
    if (first && page->isAncestorOf(first))
        first->forceActiveFocus(Qt::TabFocusReason);
}

QString ScreenReader::plainText(const QString &richText) {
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
