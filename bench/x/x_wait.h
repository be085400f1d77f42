#pragma once

#include "../wait.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

using Clock = std::chrono::steady_clock;

// Sees the first paint, once armed, of a widget that isTarget names. The paint is done once the event pass
// that delivered it has returned, as WaitFor's does.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::function<bool(QObject*)> isTarget);
    ~PaintWatch() override;
    void arm() { m_painted = false; m_armed = true; }
    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool(QObject*)> m_isTarget;
    bool m_armed = false;
    bool m_painted = false;
};

// The moment of the first write to a file once armed, taken on a thread of its own so that it does not wait
// for the event loop: the stand-in's record, which it writes as it starts.
class WriteWatch {
public:
    explicit WriteWatch(const QString& path);
    ~WriteWatch();
    WriteWatch(const WriteWatch&) = delete;
    WriteWatch& operator=(const WriteWatch&) = delete;

    bool ok() const { return m_inotify >= 0; }
    void arm();
    std::optional<Clock::time_point> seen() const;

private:
    void watch();

    int m_inotify = -1;
    int m_stop = -1;
    std::atomic<bool> m_armed {false};
    std::atomic<Clock::rep> m_seen {0};
    std::atomic<bool> m_hasSeen {false};
    std::thread m_thread;
};
