/*
 * Starts an Xvfb child and learns its display number through a pipe: the child's descriptor 3 is
 * the write end, and the constructor reads digits up to a newline. Afterwards exactly one of
 * display and failure has text. The destructor ends the child and reaps it.
 */
#include "x_server.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

Xvfb::Xvfb()
{
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        failure = QStringLiteral("pipe: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    const pid_t parent = ::getpid();
    m_pid = ::fork();
    if (m_pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // A parent that died before prctl took effect sends no signal, so a changed parent PID
        // ends the child here.
        if (::getppid() != parent)
            ::_exit(1);
        ::dup2(pipe[1], 3);
        ::fcntl(3, F_SETFD, 0);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        // Wide enough that the credits window, in the middle, and the bare windows, at the right, lie clear of
        // the main window: nothing is exposed again when one of them goes.
        ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "2560x1440x24", "-nolisten", "tcp", "-noreset",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipe[1]);
    if (m_pid < 0) {
        failure = QStringLiteral("fork: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        ::close(pipe[0]);
        return;
    }
    QByteArray number;
    pollfd ready {pipe[0], POLLIN, 0};
    char byte = 0;
    // The 20 s hold for each byte. If Xvfb exits early, the last write end closes and read returns
    // 0.
    while (::poll(&ready, 1, 20000) == 1 && ::read(pipe[0], &byte, 1) == 1 && byte != '\n')
        number += byte;
    ::close(pipe[0]);
    // Digits without their newline may be a cut number and count as failure.
    if (byte == '\n' && !number.isEmpty())
        display = u':' + QString::fromLatin1(number);
    else
        failure = QStringLiteral("Xvfb gave no display within 20 s (is xvfb installed?)");
}

Xvfb::~Xvfb()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
}
