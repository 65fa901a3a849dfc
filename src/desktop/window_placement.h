#pragma once

// Where a remembered window goes now: the screens may have changed since it was remembered.

#include <QList>
#include <QRect>

namespace WindowPlacement {

// The geometry to give a window remembered at `saved`, given the available geometry of every
// screen now and of the primary one. A window whose centre is still on a screen stays on that
// screen, made no larger than it and moved only as far as needed to lie wholly on it; one whose
// centre is on no screen (its screen is gone) is centred on the primary screen, made no larger
// than it. An empty `saved` stays empty: the
// window keeps its default size and the window manager places it.
QRect place(const QRect &saved, const QList<QRect> &screens, const QRect &primary);

} // namespace WindowPlacement
