#include "platform/process/error_output_watch_posix.h"

#include "platform/error_output.h"
#include "platform/process/child_reaper_posix.h"
#include "platform/process/relay_start_posix.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <memory>
#include <vector>

namespace platform {
namespace {

// Only the last lines are ever shown.
constexpr qsizetype KeptBytes = 4096;
// How much is read ahead of an error output that is slow to take it before the writers are made to wait.
constexpr qsizetype PassedOnAhead = 64 * 1024;

void Keep(QByteArray& last, QByteArrayView bytes)
{
    if (bytes.size() >= KeptBytes) {
        last = bytes.last(KeptBytes).toByteArray();
        return;
    }
    last.append(bytes);
    if (last.size() > KeptBytes)
        last.remove(0, last.size() - KeptBytes);
}

class ErrorReader : public QObject {
public:
    ErrorReader(int fd, bool passOn, bool relayed, std::shared_ptr<QByteArray> last);
    ~ErrorReader() override;
    // Reads what the pipe holds, most bytes at most; atTheEnd also when the program's error output
    // has no room for more, since the last bytes are asked for then.
    void readNow(qsizetype most, bool atTheEnd);
    void resume();
    int fd() const { return m_fd; }
    bool passesOn() const { return m_passOn; }
    bool relayed() const { return m_relayed; }

private:
    void end();

    int m_fd;
    bool m_passOn;
    bool m_relayed;
    std::shared_ptr<QByteArray> m_last;
    QSocketNotifier m_readable;
};

QList<ErrorReader*>& Readers()
{
    static QList<ErrorReader*> readers;
    return readers;
}

// A pipe whose reading has not begun yet.
struct NotBegun {
    int fd;
    bool passOn;
    bool relayed;
};

QList<NotBegun>& NotBegunYet()
{
    static QList<NotBegun> pipes;
    return pipes;
}

// What goes on to the program's own error output, in the order it was read, through one notifier on it
// for all readers.
class PassedOn {
public:
    bool hasRoom() const { return m_waiting.size() < PassedOnAhead; }
    const QByteArray& waiting() const { return m_waiting; }

    void add(QByteArrayView bytes)
    {
        if (m_broken)
            return;
        m_waiting.append(bytes);
        write();
    }

    void whenRoom(ErrorReader* reader)
    {
        if (!m_paused.contains(reader))
            m_paused.append(reader);
    }

private:
    void write()
    {
        const qsizetype taken = WriteToErrorOutputNow(m_waiting);
        if (taken < 0) {
            m_broken = true;
            m_waiting.clear();
        } else {
            m_waiting.remove(0, taken);
        }
        if (!m_waiting.isEmpty() && !m_writable) {
            m_writable = new QSocketNotifier(STDERR_FILENO, QSocketNotifier::Write, QCoreApplication::instance());
            QObject::connect(m_writable, &QSocketNotifier::activated, [this] { write(); });
        }
        if (m_writable)
            m_writable->setEnabled(!m_waiting.isEmpty());
        if (hasRoom()) {
            for (const QPointer<ErrorReader>& reader : std::exchange(m_paused, {}))
                if (reader)
                    reader->resume();
        }
    }

    QByteArray m_waiting;
    bool m_broken = false;
    QPointer<QSocketNotifier> m_writable;
    QList<QPointer<ErrorReader>> m_paused;
};

PassedOn& Passed()
{
    static PassedOn passed;
    return passed;
}

ErrorReader::ErrorReader(int fd, bool passOn, bool relayed, std::shared_ptr<QByteArray> last)
    : QObject(QCoreApplication::instance()), m_fd(fd), m_passOn(passOn), m_relayed(relayed), m_last(std::move(last)),
      m_readable(fd, QSocketNotifier::Read)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    connect(&m_readable, &QSocketNotifier::activated, this, [this] { readNow(PassedOnAhead, false); });
    Readers().append(this);
}

ErrorReader::~ErrorReader()
{
    Readers().removeOne(this);
    if (m_fd >= 0)
        ::close(m_fd);
}

void ErrorReader::readNow(qsizetype most, bool atTheEnd)
{
    char buffer[KeptBytes];
    for (qsizetype read = 0; m_fd >= 0 && read < most;) {
        if (m_passOn && !atTheEnd && !Passed().hasRoom()) {
            m_readable.setEnabled(false);
            Passed().whenRoom(this);
            return;
        }
        const ssize_t count = ::read(m_fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && errno == EAGAIN)
            return;
        if (count <= 0) {
            end();
            return;
        }
        Keep(*m_last, {buffer, count});
        if (m_passOn)
            Passed().add({buffer, count});
        read += count;
    }
}

void ErrorReader::resume()
{
    if (m_fd >= 0)
        m_readable.setEnabled(true);
}

// No writer is left: the descriptor goes at once, the reader once the event loop comes back to it.
void ErrorReader::end()
{
    m_readable.setEnabled(false);
    ::close(m_fd);
    m_fd = -1;
    deleteLater();
}

bool readOnRegistered = false;

// The read end of a pipe whose write end only this program holds, until it ends however it ends: a
// relay sees the program's end as the pipe's hang-up. -1 where none could be made.
int LifelineReadEnd()
{
    static int readEnd = [] {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return -1;
        for (int& end : ends) {
            const int moved = ::fcntl(end, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
            ::close(end);
            end = moved;
        }
        if (ends[1] < 0 && ends[0] >= 0)
            ::close(std::exchange(ends[0], -1));
        return ends[0];
    }();
    return readEnd;
}

// A relay for fd: true when one runs.
bool StartRelay(int fd, bool passOn)
{
    const int lifeline = LifelineReadEnd();
    if (lifeline < 0)
        return false;
    const pid_t relay = StartRelayProcess({lifeline, {fd}, {passOn}, {}});
    if (relay < 0)
        return false;
    ReapWhenEnded(relay);
    return true;
}

// Once the application has gone nobody would read the pipes still open, and their writers would be ended
// by a broken pipe: a process of its own reads them on until no writer is left.
void ReadOnAfterTheEnd()
{
    readOnRegistered = false;
    RelayWork work;
    for (const ErrorReader* reader : std::as_const(Readers())) {
        if (reader->fd() < 0 || reader->relayed())
            continue;
        work.pipes.push_back(reader->fd());
        work.passOn.push_back(reader->passesOn());
    }
    for (const NotBegun& pipe : std::as_const(NotBegunYet())) {
        if (pipe.relayed)
            continue;
        work.pipes.push_back(pipe.fd);
        work.passOn.push_back(pipe.passOn);
    }
    work.first = Passed().waiting();
    if (work.pipes.empty() && work.first.isEmpty())
        return;
    StartRelayProcess(work);
}

} // namespace

ErrorOutputWatch WatchErrorOutput(int fd, bool passOn, ReadOnAfterwards afterwards)
{
    if (!readOnRegistered) {
        qAddPostRoutine(ReadOnAfterTheEnd);
        readOnRegistered = true;
    }
    const bool relayed = afterwards == ReadOnAfterwards::ByARelayFromTheStart && StartRelay(fd, passOn);
    NotBegunYet().append({fd, passOn, relayed});
    struct Watch {
        std::shared_ptr<QByteArray> last = std::make_shared<QByteArray>();
        QPointer<ErrorReader> reader;
        bool begun = false;
    };
    const auto watch = std::make_shared<Watch>();
    const auto begin = [watch, fd, passOn, relayed] {
        if (std::exchange(watch->begun, true))
            return;
        NotBegunYet().removeIf([fd](const NotBegun& pipe) { return pipe.fd == fd; });
        watch->reader = new ErrorReader(fd, passOn, relayed, watch->last);
    };
    return {begin, [watch, begin] {
                begin();
                // All that the program wrote before it ended, which a full pipe holds at most.
                if (watch->reader)
                    watch->reader->readNow(std::max(::fcntl(watch->reader->fd(), F_GETPIPE_SZ), 65536), true);
                return *watch->last;
            }};
}

} // namespace platform
