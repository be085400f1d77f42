#include "platform/process/relay_start_posix.h"

#include "platform/process/out_of_reach_posix.h"
#include "platform/process/relay_posix.h"
#include "platform/program_directory.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <variant>

extern char** environ;

namespace platform {
namespace {

// velmor-relay beside the program; empty where the program's folder is not known.
const QByteArray& RelayProgram()
{
    static const QByteArray path = [] {
        const std::variant<QString, Failure> folder = ProgramDirectory();
        const QString* name = std::get_if<QString>(&folder);
        return name ? QFile::encodeName(ProgramFilePath(*name, QString::fromLatin1(relay::ProgramName))) : QByteArray();
    }();
    return path;
}

// The bytes in a file of memory, which the relay reads from its start; -1 where none could be made.
int MemoryFile(const QByteArray& bytes)
{
    const int fd = ::memfd_create("velmor-relay-first", MFD_CLOEXEC);
    for (qsizetype done = 0; fd >= 0 && done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            ::close(fd);
            return -1;
        }
        done += written;
    }
    return fd;
}

// Each of ends onto relay::FirstDescriptor on in the relay, by way of numbers above all of them so that
// none is overwritten before it has moved, and nothing else open but the error output, so that the relay
// holds nobody else's pipe open.
bool LayOut(posix_spawn_file_actions_t& actions, const std::vector<int>& ends)
{
    const int count = int(ends.size());
    int above = relay::FirstDescriptor + count;
    for (const int fd : ends)
        above = std::max(above, fd + 1);
    bool laid = true;
    for (int i = 0; i < count; ++i)
        laid = laid && posix_spawn_file_actions_adddup2(&actions, ends[size_t(i)], above + i) == 0;
    for (int i = 0; i < count; ++i)
        laid = laid && posix_spawn_file_actions_adddup2(&actions, above + i, relay::FirstDescriptor + i) == 0;
    return laid && posix_spawn_file_actions_addclosefrom_np(&actions, relay::FirstDescriptor + count) == 0
           && posix_spawn_file_actions_addclose(&actions, STDIN_FILENO) == 0
           && posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO) == 0;
}

// velmor-relay started without a copy of this program, which would cost as much more as the program
// holds memory; -1 where it cannot be.
pid_t Spawn(const QByteArray& program, const RelayWork& work)
{
    std::vector<int> ends;
    std::vector<const char*> words {program.constData()};
    if (work.lifeline >= 0) {
        ends.push_back(work.lifeline);
        words.push_back(relay::LifelineWord);
    }
    const int first = work.first.isEmpty() ? -1 : MemoryFile(work.first);
    if (!work.first.isEmpty() && first < 0)
        return -1;
    if (first >= 0) {
        ends.push_back(first);
        words.push_back(relay::FirstWord);
    }
    for (size_t i = 0; i < work.pipes.size(); ++i) {
        ends.push_back(work.pipes[i]);
        words.push_back(work.passOn[i] ? relay::PassOnWord : relay::DropWord);
    }
    words.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // Out of reach of what ends the program and its group, as the tool is.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, short(OutOfReachFlag() | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF));
    pid_t relay = -1;
    const bool started = LayOut(actions, ends)
                         && ::posix_spawn(&relay, program.constData(), &actions, &attributes,
                                          const_cast<char* const*>(words.data()), environ)
                                == 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (first >= 0)
        ::close(first);
    return started ? relay : -1;
}

// From here on in a forked copy of the program: only calls that are safe there.

// The ends as descriptors 3, 4, ... and nothing else open but the error output, so that the relay holds
// nobody else's pipe open.
void KeepOnly(pollfd* ends, size_t count)
{
    int highest = STDERR_FILENO;
    for (size_t i = 0; i < count; ++i)
        highest = std::max(highest, ends[i].fd);
    for (size_t i = 0; i < count; ++i)
        ends[i].fd = ::fcntl(ends[i].fd, F_DUPFD, highest + 1);
    for (size_t i = 0; i < count; ++i)
        ends[i].fd = ::dup2(ends[i].fd, int(relay::FirstDescriptor + i));
    ::closefrom(int(relay::FirstDescriptor + count));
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

} // namespace

pid_t StartRelayProcess(const RelayWork& work)
{
    if (const QByteArray& program = RelayProgram(); !program.isEmpty())
        if (const pid_t relay = Spawn(program, work); relay > 0)
            return relay;
    // A program copied without velmor-relay beside it still keeps its tools from a broken pipe, at the
    // cost of a fork, which copies its page tables: the tools matter more than the time.
    std::vector<pollfd> ends;
    for (const int fd : work.pipes)
        ends.push_back({fd, POLLIN, 0});
    if (work.lifeline >= 0)
        ends.push_back({work.lifeline, POLLIN, 0});
    const bool session = OutOfReachFlag() == POSIX_SPAWN_SETSID;
    const pid_t relay = ::fork();
    if (relay != 0)
        return relay;
    if (session)
        ::setsid();
    else
        ::setpgid(0, 0);
    DefaultSignals();
    KeepOnly(ends.data(), ends.size());
    relay::Run(ends.data(), work.passOn.data(), work.pipes.size(), work.lifeline >= 0, work.first.constData(),
               size_t(work.first.size()));
}

} // namespace platform
