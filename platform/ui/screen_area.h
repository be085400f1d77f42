#pragma once

#include <QMargins>
#include <QRect>

#include <functional>

class QWidget;

namespace platform {

// What a window's place on the screen is worked out from, as Qt knows it.

// The available area of the screen that holds point, or of the primary screen when none does.
QRect AvailableAreaAt(const QPoint& point);

// The frame around window's client area, never thinner than on the screen: none before its native window
// exists, and on X11 none until the window manager has framed it.
QMargins KnownFrame(const QWidget& window);

// Calls place once with window's frame when the window manager has framed it with another frame than known,
// the one it was placed with: on X11 a window is framed only once it is shown. window must have its native
// window.
void WhenFramed(QWidget& window, const QMargins& known, std::function<void(const QMargins&)> place);

} // namespace platform
