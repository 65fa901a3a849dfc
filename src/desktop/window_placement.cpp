/*
 * Picks the first screen that holds the remembered centre, or else the primary one; both paths end
 * in fitInto().
 */
#include "desktop/window_placement.h"

namespace WindowPlacement {

namespace {
QRect fitInto(const QRect &window, const QRect &screen) {
    // Shrinking first means no later move pushes the opposite edge out. On a screen spanning 0 to
    // 1919, a window 1000 wide at 1200 moves to 920.
    QRect fitted(window.topLeft(), window.size().boundedTo(screen.size()));
    // Pull it back inside when the shrinking (or the screen's edge) leaves part of it outside.
    if (fitted.right() > screen.right())
        fitted.moveRight(screen.right());
    if (fitted.bottom() > screen.bottom())
        fitted.moveBottom(screen.bottom());
    if (fitted.left() < screen.left())
        fitted.moveLeft(screen.left());
    if (fitted.top() < screen.top())
        fitted.moveTop(screen.top());
    return fitted;
}
} // namespace

QRect place(const QRect &saved, const QList<QRect> &screens, const QRect &primary) {
    if (saved.isEmpty())
        return {};
    for (const QRect &screen : screens) {
        if (screen.contains(saved.center()))
            return fitInto(saved, screen);
    }
    // With an empty primary the result is empty too, and WindowGeometry::attach() then sets no
    // geometry.
    QRect centred(QPoint(), saved.size().boundedTo(primary.size()));
    centred.moveCenter(primary.center());
    return fitInto(centred, primary);
}

} // namespace WindowPlacement
