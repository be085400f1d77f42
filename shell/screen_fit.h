#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// Where a window goes on a screen. Both take the window's frame (its client area with the frame around it
// as far as Qt knows it) and the screen's available area, in the same coordinates.

// The frame moved the least that puts it inside available. In a direction where it is larger than
// available, its left or top edge is kept on available's, so that its title and menus stay reachable.
QRect MovedOnto(const QRect& frame, const QRect& available);

// The frame made no larger than available, then moved onto it as MovedOnto does.
QRect ShrunkOnto(const QRect& frame, const QRect& available);

// What the functions above are given, as Qt knows it.

// The available area of the screen that holds point, or of the primary screen when none does.
QRect AvailableAreaAt(const QPoint& point);

// The frame around window's client area: none before its native window exists, and on X11 none until the
// window manager has framed it.
QMargins KnownFrame(const QWidget& window);
