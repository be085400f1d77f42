#include "platform/error_output.h"

#include <QString>
#include <QtGlobal>

#include <cstdlib>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <ctime>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

namespace platform {
namespace {

// A write to a pipe without readers raises SIGPIPE in the writing thread: held back there, and taken
// away again when this write raised it, it ends nothing, whatever the program does with the signal.
ssize_t WriteWithoutBrokenPipeSignal(const char* data, size_t size)
{
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &brokenPipe, &before);
    sigset_t pendingBefore;
    sigpending(&pendingBefore);
    ssize_t written = 0;
    do
        written = ::write(STDERR_FILENO, data, size);
    while (written < 0 && errno == EINTR);
    const int error = errno;
    if (written < 0 && error == EPIPE && !sigismember(&pendingBefore, SIGPIPE)) {
        const timespec now {0, 0};
        while (sigtimedwait(&brokenPipe, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = error;
    return written;
}

} // namespace

void IgnoreBrokenPipes()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
}

// The error output is shared with whoever started the program, so it stays blocking: a write waits for
// nothing once poll() has said it may go on, and holds at most PIPE_BUF bytes, which a pipe with room
// takes whole on Linux.
qsizetype WriteToErrorOutputNow(QByteArrayView bytes)
{
    qsizetype taken = 0;
    while (taken < bytes.size()) {
        pollfd output {STDERR_FILENO, POLLOUT, 0};
        int ready = 0;
        do
            ready = ::poll(&output, 1, 0);
        while (ready < 0 && errno == EINTR);
        if (ready == 1 && (output.revents & (POLLERR | POLLNVAL)))
            return taken > 0 ? taken : -1;
        if (ready != 1 || !(output.revents & POLLOUT))
            return taken;
        const size_t size = size_t(std::min<qsizetype>(bytes.size() - taken, PIPE_BUF));
        const ssize_t written = WriteWithoutBrokenPipeSignal(bytes.data() + taken, size);
        if (written < 0)
            return errno == EAGAIN ? taken : (taken > 0 ? taken : -1);
        taken += written;
    }
    return taken;
}

void WriteQtMessagesWithoutWaiting()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        WriteToErrorOutputNow(qFormatLogMessage(type, context, message).toLocal8Bit() + '\n');
        if (type == QtFatalMsg)
            std::abort();
    });
}

} // namespace platform
