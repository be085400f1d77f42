#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace platform {

// What a window's place on the screen is worked out from, as Qt knows it.

// The available area of the screen that holds point, or of the primary screen when none does.
QRect AvailableAreaAt(const QPoint& point);

// The frame around window's client area: none before its native window exists, and on X11 none until the
// window manager has framed it.
QMargins KnownFrame(const QWidget& window);

} // namespace platform
