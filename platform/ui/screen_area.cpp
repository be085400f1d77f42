#include "platform/ui/screen_area.h"

#include "platform/ui/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

QMargins FrameOf(const QWindow& window)
{
    return platform::PlacingFrame(window.frameMargins(), window.devicePixelRatio());
}

// Looks at the frame each time the native window is shown, moved or resized, until it has one; goes with
// the window.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget& window, const QMargins& known, std::function<void(const QMargins&)> place)
        : QObject(&window)
        , m_known(known)
        , m_place(std::move(place))
    {
        window.windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Expose && type != QEvent::Move && type != QEvent::Resize)
            return false;
        const QMargins frame = FrameOf(*static_cast<QWindow*>(watched));
        if (frame.isNull())
            return false;
        watched->removeEventFilter(this);
        if (frame != m_known) {
            // Once the event has been handled, so that the window is not moved inside its own handling.
            QTimer::singleShot(0, this, [this, frame] {
                m_place(frame);
                deleteLater();
            });
        } else {
            deleteLater();
        }
        return false;
    }

private:
    QMargins m_known;
    std::function<void(const QMargins&)> m_place;
};

} // namespace

namespace platform {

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
    return handle ? FrameOf(*handle) : QMargins();
}

void WhenFramed(QWidget& window, const QMargins& known, std::function<void(const QMargins&)> place)
{
    new FrameWatch(window, known, std::move(place));
}

} // namespace platform
