#include "platform/ui/window_placement.h"

#include <algorithm>

namespace {

// The start of a span of length size moved the least into the span from low of length room; low when it
// does not fit.
int MovedInto(int start, int size, int low, int room)
{
    return size > room ? low : std::clamp(start, low, low + room - size);
}

} // namespace

namespace platform {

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

QMargins PlacingFrame(const QMargins& told, qreal scale)
{
    if (told.left() < 0 || told.top() < 0 || told.right() < 0 || told.bottom() < 0)
        return QMargins();
    return told.isNull() || scale <= 1 ? told : told + QMargins(1, 1, 1, 1);
}

} // namespace platform
