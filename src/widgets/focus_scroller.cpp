#include "widgets/focus_scroller.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace {

// Room kept between a revealed item and the flickable's edge.
constexpr qreal kRoom = 12;

bool isFlickable(const QQuickItem *item) {
    return item->inherits("QQuickFlickable");
}

// Scrolls `flickable` vertically so that `item` (inside it) shows whole, or its top when it is
// taller than the flickable.
void revealIn(QQuickItem *flickable, QQuickItem *item) {
    const qreal height = flickable->height();
    const qreal contentY = flickable->property("contentY").toReal();
    const qreal originY = flickable->property("originY").toReal();
    const qreal contentHeight = flickable->property("contentHeight").toReal();
    // The item's place on the flickable's view, then on its content.
    const QRectF shown =
        item->mapRectToItem(flickable, QRectF(0, 0, item->width(), item->height()));
    const qreal top = shown.top() + contentY;
    const qreal bottom = shown.bottom() + contentY;
    qreal wanted = contentY;
    if (bottom + kRoom > contentY + height)
        wanted = bottom + kRoom - height;
    if (top - kRoom < wanted)
        wanted = top - kRoom;
    const qreal lowest = originY;
    const qreal highest = std::max(originY, originY + contentHeight - height);
    wanted = std::clamp(wanted, lowest, highest);
    if (!qFuzzyCompare(1 + wanted, 1 + contentY))
        flickable->setProperty("contentY", wanted);
}

} // namespace

FocusScroller::FocusScroller(QQuickWindow *window)
    : QObject(window)
    , m_window(window) {
    connect(window, &QQuickWindow::activeFocusItemChanged, this, &FocusScroller::focusMoved);
}

void FocusScroller::install(QQuickWindow *window) {
    if (window && !window->findChild<FocusScroller *>(QString(), Qt::FindDirectChildrenOnly))
        new FocusScroller(window);
}

void FocusScroller::focusMoved() {
    if (m_window)
        reveal(m_window->activeFocusItem());
}

void FocusScroller::reveal(QQuickItem *item) {
    if (!item)
        return;
    // Innermost first: a list inside a page's body shows the row, then the body shows the list.
    QQuickItem *inner = item;
    for (QQuickItem *parent = item->parentItem(); parent; parent = parent->parentItem()) {
        if (isFlickable(parent) && parent->property("interactive").toBool()) {
            revealIn(parent, inner);
            inner = parent;
        }
    }
}
