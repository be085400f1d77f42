#include "platform/process/error_output_watch_posix.h"

#include "platform/error_output.h"
#include "platform/process/child_reaper_posix.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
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

// From here on in a forked copy of the program: only calls that are safe there.
void WriteAll(const char* data, size_t size, bool& writing)
{
    while (writing && size > 0) {
        const ssize_t written = ::write(STDERR_FILENO, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            writing = false;
            return;
        }
        data += written;
        size -= size_t(written);
    }
}

// The pipes as descriptors 3, 4, ... and nothing else open but the error output, so that this process
// holds nobody else's pipe open.
void KeepOnly(pollfd* pipes, size_t count)
{
    int highest = STDERR_FILENO;
    for (size_t i = 0; i < count; ++i)
        highest = std::max(highest, pipes[i].fd);
    for (size_t i = 0; i < count; ++i)
        pipes[i].fd = ::fcntl(pipes[i].fd, F_DUPFD, highest + 1);
    for (size_t i = 0; i < count; ++i)
        pipes[i].fd = ::dup2(pipes[i].fd, int(3 + i));
    ::closefrom(int(3 + count));
    ::close(STDIN_FILENO);
    ::close(STDOUT_FILENO);
}

// The signals as a program gets them, but for SIGPIPE: not the handlers of the program it was copied from.
void DefaultSignals()
{
    struct sigaction handling {};
    sigemptyset(&handling.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal) {
        handling.sa_handler = signal == SIGPIPE ? SIG_IGN : SIG_DFL;
        ::sigaction(signal, &handling, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

[[noreturn]] void ReadOn(pollfd* pipes, const char* passOn, size_t count, const QByteArray& waiting)
{
    // Out of reach of the terminal's hang-up and Ctrl+C, as the programs whose pipes these are.
    ::setsid();
    DefaultSignals();
    KeepOnly(pipes, count);
    bool writing = true;
    WriteAll(waiting.constData(), size_t(waiting.size()), writing);
    char buffer[KeptBytes];
    size_t open = 0;
    for (size_t i = 0; i < count; ++i)
        open += pipes[i].fd >= 0 ? 1 : 0;
    while (open > 0) {
        if (::poll(pipes, count, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (size_t i = 0; i < count; ++i) {
            if (pipes[i].fd < 0 || pipes[i].revents == 0)
                continue;
            const ssize_t read = ::read(pipes[i].fd, buffer, sizeof buffer);
            if (read < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (read <= 0) {
                ::close(pipes[i].fd);
                pipes[i].fd = -1;
                --open;
            } else if (passOn[i]) {
                WriteAll(buffer, size_t(read), writing);
            }
        }
    }
    ::_exit(0);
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

// Waits for the program's end, then reads the pipe on until no writer is left; ends at once when the
// writers are gone first, as the program reads the rest then.
[[noreturn]] void Relay(int fd, int lifeline, bool passOn)
{
    // Out of reach of what ends the program and its group.
    ::setsid();
    DefaultSignals();
    // The pipe is only watched for its hang-up here, which poll reports without being asked.
    pollfd ends[2] {{fd, 0, 0}, {lifeline, POLLIN, 0}};
    KeepOnly(ends, 2);
    char buffer[KeptBytes];
    while (true) {
        const int ready = ::poll(ends, 2, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0 || (ends[0].revents & (POLLHUP | POLLERR | POLLNVAL)))
            ::_exit(0);
        if (ends[1].revents != 0 && ::read(ends[1].fd, buffer, sizeof buffer) <= 0)
            break;
    }
    ::close(ends[1].fd);
    bool writing = passOn;
    while (true) {
        const ssize_t read = ::read(ends[0].fd, buffer, sizeof buffer);
        if (read < 0 && (errno == EINTR || errno == EAGAIN)) {
            // The program left the descriptor non-blocking.
            pollfd readable {ends[0].fd, POLLIN, 0};
            ::poll(&readable, 1, -1);
            continue;
        }
        if (read <= 0)
            break;
        WriteAll(buffer, size_t(read), writing);
    }
    ::_exit(0);
}

// A relay for fd: true when one runs.
bool StartRelay(int fd, bool passOn)
{
    const int lifeline = LifelineReadEnd();
    if (lifeline < 0)
        return false;
    const pid_t relay = ::fork();
    if (relay == 0)
        Relay(fd, lifeline, passOn);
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
    std::vector<pollfd> pipes;
    std::vector<char> passOn;
    for (const ErrorReader* reader : std::as_const(Readers())) {
        if (reader->fd() < 0 || reader->relayed())
            continue;
        pipes.push_back({reader->fd(), POLLIN, 0});
        passOn.push_back(reader->passesOn());
    }
    for (const NotBegun& pipe : std::as_const(NotBegunYet())) {
        if (pipe.relayed)
            continue;
        pipes.push_back({pipe.fd, POLLIN, 0});
        passOn.push_back(pipe.passOn);
    }
    const QByteArray waiting = Passed().waiting();
    if (pipes.empty() && waiting.isEmpty())
        return;
    if (::fork() == 0)
        ReadOn(pipes.data(), passOn.data(), pipes.size(), waiting);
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
