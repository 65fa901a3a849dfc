#pragma once

// What a student must be able to read in a drawn window, checked on the frame itself: every
// shown text against what is drawn behind it (a contrast of 4.5:1, 3:1 for large text), no
// text drawn over another, none cut off by a clipping parent, elided, or drawn past the edge
// of the card it lies on, and no word broken in two because its line is narrower than the word.
// Disabled controls are exempt, as the accessibility guidelines have it; texts scrolled partly out
// of a view are not cut, only out of view.

#include <QColor>
#include <QImage>
#include <QStringList>

class QQuickWindow;

// The contrast ratio of two opaque colours (1 to 21).
double contrastRatio(const QColor &a, const QColor &b);

// One line per fault, naming the text (its first characters) and what is wrong.
QStringList readabilityFaults(QQuickWindow *window, const QImage &frame);
