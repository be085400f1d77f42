#pragma once

#include <QMargins>
#include <QRect>

namespace platform {

// Where a window goes on a screen. Both take the window's frame (its client area with the frame around it
// as far as Qt knows it) and the screen's available area, in the same coordinates; platform/ui/screen_area.h
// gives both as Qt knows them.

// The frame moved the least that puts it inside available. In a direction where it is larger than
// available, its left or top edge is kept on available's, so that its title and menus stay reachable.
QRect MovedOnto(const QRect& frame, const QRect& available);

// The frame made no larger than available, then moved onto it as MovedOnto does.
QRect ShrunkOnto(const QRect& frame, const QRect& available);

// The frame that Qt tells of a window at this scale, fit to place the window by. While the window manager
// is still framing the window, Qt may tell a side of less than nothing: that is no frame yet. Qt rounds the
// frame's pixels to its own: above a scale of 1 a thin border may round to none and still stand a pixel of
// the screen past the window's, so one more of Qt's pixels on each side holds the frame whole.
QMargins PlacingFrame(const QMargins& told, qreal scale);

} // namespace platform
