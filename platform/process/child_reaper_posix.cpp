#include "platform/process/child_reaper_posix.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QPointer>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace platform {
namespace {

struct Child {
    pid_t pid;
    std::function<void(int status)> ended;
};

bool Reaped(const Child& child)
{
    int status = 0;
    pid_t answer = 0;
    do
        answer = ::waitpid(child.pid, &status, WNOHANG);
    while (answer < 0 && errno == EINTR);
    if (answer == child.pid && child.ended)
        child.ended(status);
    // ECHILD: someone else has it already, nothing is left to reap.
    return answer == child.pid || (answer < 0 && errno == ECHILD);
}

// Kernels before 5.3 have no pidfd (and glibc's own wrapper is not declared for C++): the children still running are asked now and then.
void ReapByPolling(const Child& child)
{
    static std::vector<Child> running;
    // Owned by the application, so it goes with it; a later application gets a timer of its own.
    static QPointer<QTimer> timer;
    running.push_back(child);
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setInterval(500);
        QObject::connect(timer, &QTimer::timeout, [] {
            std::erase_if(running, Reaped);
            if (running.empty())
                timer->stop();
        });
    }
    timer->start();
}

} // namespace

void ReapWhenEnded(pid_t pid, std::function<void(int status)> ended)
{
    const Child child {pid, std::move(ended)};
    // A pidfd becomes readable when its process ends, even if that happened before it was opened.
    int pidfd = int(::syscall(SYS_pidfd_open, pid, 0));
    // Never one of the standard descriptors, which a program started without them gives back later.
    if (pidfd >= 0 && pidfd <= STDERR_FILENO) {
        const int moved = ::fcntl(pidfd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        ::close(pidfd);
        pidfd = moved;
    }
    if (pidfd < 0) {
        ReapByPolling(child);
        return;
    }
    auto* notifier = new QSocketNotifier(pidfd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, pidfd, child] {
        if (!Reaped(child))
            return;
        notifier->setEnabled(false);
        ::close(pidfd);
        notifier->deleteLater();
    });
}

} // namespace platform
