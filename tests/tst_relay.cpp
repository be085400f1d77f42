#include "platform/process/relay_start_posix.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

// The relay that reads a tool's error output on once the program has gone, started as velmor-relay
// beside the program: what it passes on and when, and what it holds.
class tst_Relay : public QObject {
    Q_OBJECT
private slots:
    void holdsOnlyItsDescriptorsInAGroupOfItsOwn();
    void passesOn_data();
    void passesOn();
    void readsOnAtTheEnd();
};

namespace {

struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() { QVERIFY(::pipe2(&read, O_CLOEXEC) == 0); }
    ~Pipe()
    {
        closeRead();
        closeWrite();
    }
    void closeRead() { ::close(std::exchange(read, -1)); }
    void closeWrite() { ::close(std::exchange(write, -1)); }
};

// The relay started on work with the test's error output the write end of errors, which it alone holds
// then.
pid_t StartWithErrorOutput(const platform::RelayWork& work, Pipe& errors)
{
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(errors.write, STDERR_FILENO);
    const pid_t relay = platform::StartRelayProcess(work);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    errors.closeWrite();
    return relay;
}

// What fd gives until done says so or it ends (true then), waiting a minute at most for each part.
QByteArray ReadUntil(int fd, const std::function<bool(const QByteArray&)>& done)
{
    QByteArray read;
    while (!done(read)) {
        pollfd readable {fd, POLLIN, 0};
        if (::poll(&readable, 1, 60000) <= 0)
            break;
        char buffer[4096];
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count <= 0)
            break;
        read.append(buffer, count);
    }
    return read;
}

QByteArray ReadToTheEnd(int fd)
{
    return ReadUntil(fd, [](const QByteArray&) { return false; });
}

bool Write(int fd, const QByteArray& bytes)
{
    return ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
}

// The relay's end, with its exit status.
int Reaped(pid_t relay)
{
    int status = -1;
    while (::waitpid(relay, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

QByteArray StatusLine(pid_t pid, const QByteArray& name)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed();
    return {};
}

} // namespace

// Nothing of the program's but its error output, the lifeline and the pipe; out of reach of the program's
// group; the signals as from a shell but for SIGPIPE, which it ignores, whatever the program's are.
void tst_Relay::holdsOnlyItsDescriptorsInAGroupOfItsOwn()
{
    Pipe lifeline, tool, errors, other;
    ::fcntl(other.write, F_SETFD, 0);
    std::signal(SIGHUP, SIG_IGN);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    ::sigprocmask(SIG_BLOCK, &blocked, nullptr);
    const pid_t relay = StartWithErrorOutput({lifeline.read, {tool.read}, {true}, {}}, errors);
    std::signal(SIGHUP, SIG_DFL);
    ::sigprocmask(SIG_UNBLOCK, &blocked, nullptr);
    QVERIFY(relay > 0);

    QCOMPARE(QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(relay))).fileName(), "velmor-relay");
    QCOMPARE(QDir(QStringLiteral("/proc/%1/fd").arg(relay)).entryList(QDir::Files | QDir::System, QDir::Name),
             QStringList({"2", "3", "4"}));
    other.closeWrite();
    pollfd ended {other.read, POLLIN, 0};
    QCOMPARE(::poll(&ended, 1, 0), 1);
    QVERIFY(ended.revents & POLLHUP);
    QCOMPARE(::getpgid(relay), relay);
    // The C library's own signals, above 31, are its own business.
    const auto standard = [relay](const QByteArray& line) {
        return StatusLine(relay, line).toULongLong(nullptr, 16) & 0x7fffffffu;
    };
    QTRY_COMPARE(standard("SigIgn"), 1u << (SIGPIPE - 1));
    QCOMPARE(standard("SigBlk"), 0u);

    tool.closeWrite();
    QCOMPARE(ReadToTheEnd(errors.read), QByteArray());
    QCOMPARE(Reaped(relay), 0);
}

void tst_Relay::passesOn_data()
{
    QTest::addColumn<bool>("programEndsFirst");
    QTest::newRow("the program ends first: read on from then") << true;
    QTest::newRow("the writers are gone first: the rest is left to the program") << false;
}

// From the start: nothing read while the program runs; once it has gone, all that the tool writes.
void tst_Relay::passesOn()
{
    QFETCH(bool, programEndsFirst);
    Pipe lifeline, tool, errors;
    QVERIFY(Write(tool.write, "before\n"));
    const pid_t relay = StartWithErrorOutput({lifeline.read, {tool.read}, {true}, {}}, errors);
    QVERIFY(relay > 0);
    if (programEndsFirst) {
        lifeline.closeWrite();
        QVERIFY(Write(tool.write, "after\n"));
        QCOMPARE(ReadUntil(errors.read, [](const QByteArray& read) { return read.endsWith("after\n"); }),
                 QByteArray("before\nafter\n"));
        tool.closeWrite();
        QCOMPARE(ReadToTheEnd(errors.read), QByteArray());
    } else {
        tool.closeWrite();
        QCOMPARE(ReadToTheEnd(errors.read), QByteArray());
        QCOMPARE(ReadToTheEnd(tool.read), QByteArray("before\n"));
    }
    QCOMPARE(Reaped(relay), 0);
}

// At the program's end: first what was still to go on, then what each pipe holds, a pipe of a tool whose
// words are not passed on read all the same.
void tst_Relay::readsOnAtTheEnd()
{
    Pipe passed, dropped, errors;
    QVERIFY(Write(passed.write, "tool one\n"));
    QVERIFY(Write(dropped.write, "dropped\n"));
    passed.closeWrite();
    dropped.closeWrite();
    const pid_t relay = StartWithErrorOutput({-1, {passed.read, dropped.read}, {true, false}, "waiting\n"}, errors);
    QVERIFY(relay > 0);
    QCOMPARE(ReadToTheEnd(errors.read), QByteArray("waiting\ntool one\n"));
    QCOMPARE(Reaped(relay), 0);
    int left = -1;
    QCOMPARE(::ioctl(dropped.read, FIONREAD, &left), 0);
    QCOMPARE(left, 0);
}

QTEST_GUILESS_MAIN(tst_Relay)
#include "tst_relay.moc"
