#include "shell/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// The start of a span of length size moved the least into the span from low of length room; low when it
// does not fit.
int MovedInto(int start, int size, int low, int room)
{
    return size > room ? low : std::clamp(start, low, low + room - size);
}

} // namespace

QRect MovedOnto(const QRect& frame, const QRect& available)
{
    if (available.isEmpty())
        return frame;
    return QRect(QPoint(MovedInto(frame.left(), frame.width(), available.left(), available.width()),
                        MovedInto(frame.top(), frame.height(), available.top(), available.height())),
                 frame.size());
}

QRect ShrunkOnto(const QRect& frame, const QRect& available)
{
    if (available.isEmpty())
        return frame;
    return MovedOnto(QRect(frame.topLeft(), frame.size().boundedTo(available.size())), available);
}

QRect AvailableAreaAt(const QPoint& point)
{
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins KnownFrame(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}
