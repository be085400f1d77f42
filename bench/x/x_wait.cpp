/*
 * Two watchers that note the first event after arm(). PaintWatch is an event filter on the
 * application object, which passes all events on. WriteWatch blocks in poll on its own thread,
 * with inotify for the file and an eventfd as the stop signal, and hands the time over through
 * atomics.
 */
#include "x_wait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

PaintWatch::PaintWatch(std::function<bool(QObject*)> isTarget) : m_isTarget(std::move(isTarget))
{
    QCoreApplication::instance()->installEventFilter(this);
}

PaintWatch::~PaintWatch()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool PaintWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (m_armed && event->type() == QEvent::Paint && m_isTarget(watched)) {
        m_armed = false;
        m_painted = true;
    }
    return false;
}

WriteWatch::WriteWatch(const QString& path)
{
    QFile file(path);
    // Opening for append creates a file that is not there and keeps the content of one that is;
    // inotify needs an existing path.
    m_inotify = file.open(QIODevice::WriteOnly | QIODevice::Append) ? ::inotify_init1(IN_CLOEXEC) : -1;
    if (m_inotify >= 0 && ::inotify_add_watch(m_inotify, QFile::encodeName(path).constData(), IN_MODIFY) < 0) {
        ::close(m_inotify);
        m_inotify = -1;
    }
    if (m_inotify < 0)
        return;
    m_stop = ::eventfd(0, EFD_CLOEXEC);
    m_thread = std::thread([this] { watch(); });
}

WriteWatch::~WriteWatch()
{
    // The thread polls both descriptors, so it is joined before they are closed.
    if (m_thread.joinable()) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_stop, &one, sizeof one);
        m_thread.join();
    }
    if (m_stop >= 0)
        ::close(m_stop);
    if (m_inotify >= 0)
        ::close(m_inotify);
}

void WriteWatch::arm()
{
    // Cleared before arming, or a write seen in between would be wiped out.
    m_hasSeen = false;
    m_armed = true;
}

std::optional<Clock::time_point> WriteWatch::seen() const
{
    if (!m_hasSeen)
        return std::nullopt;
    return Clock::time_point(Clock::duration(m_seen.load()));
}

void WriteWatch::watch()
{
    pollfd fds[] = {{m_inotify, POLLIN, 0}, {m_stop, POLLIN, 0}};
    alignas(inotify_event) char events[4096];
    while (::poll(fds, 2, -1) >= 0 && !(fds[1].revents & POLLIN)) {
        if (!(fds[0].revents & POLLIN) || ::read(m_inotify, events, sizeof events) <= 0)
            continue;
        const Clock::time_point now = Clock::now();
        if (m_armed.exchange(false)) {
            // The time goes in before the flag, because seen() trusts the time once the flag is
            // set.
            m_seen = now.time_since_epoch().count();
            m_hasSeen = true;
            // Wakes the event loop that waits for it.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
        }
    }
}
