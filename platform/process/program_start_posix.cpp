#include "platform/process/program_start.h"

#include "platform/process/child_reaper_posix.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace platform {
namespace {

// A controlling terminal sends its hang-up and its Ctrl+C to its session, so a tool started by a program
// that has one leaves that session. Without one a process group of its own is enough to be out of reach
// of what is sent to the program's group, and it costs far less: a new session gets a scheduling group
// of its own, which costs about as much again as the whole start.
// The program never makes a session of its own, so one that has no controlling terminal gets none later.
bool HasControllingTerminal()
{
    static bool none = false;
    if (none)
        return false;
    const int fd = ::open("/dev/tty", O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    none = fd < 0 && errno == ENXIO;
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

ProgramEnd EndOf(int status)
{
    return WIFSIGNALED(status) ? ProgramEnd {true, WTERMSIG(status)} : ProgramEnd {false, WEXITSTATUS(status)};
}

// The last bytes written to a file that was a program's error output.
QByteArray LastBytes(int fd)
{
    constexpr off_t kept = 4096;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    QByteArray bytes(size > kept ? kept : (size > 0 ? size : 0), Qt::Uninitialized);
    const ssize_t count = ::pread(fd, bytes.data(), size_t(bytes.size()), size - bytes.size());
    bytes.resize(count > 0 ? count : 0);
    return bytes;
}

} // namespace

NativeWords::NativeWords(const QStringList& words)
{
    m_words.reserve(size_t(words.size()));
    for (const QString& word : words)
        m_words.push_back(QFile::encodeName(word));
    for (QByteArray& word : m_words)
        m_pointers.push_back(word.data());
    m_pointers.push_back(nullptr);
}

namespace {

// The variables of command over the program's own environment.
std::vector<QByteArray> EnvironmentOf(const ProgramCommand& command)
{
    std::vector<QByteArray> entries;
    for (const QString& entry : command.environment)
        entries.push_back(QFile::encodeName(entry));
    const qsizetype own = qsizetype(entries.size());
    for (char** entry = environ; *entry; ++entry) {
        const char* equals = std::strchr(*entry, '=');
        const QByteArrayView name(*entry, equals ? equals - *entry + 1 : qsizetype(std::strlen(*entry)));
        bool replaced = false;
        for (qsizetype i = 0; i < own && !replaced; ++i)
            replaced = entries[size_t(i)].startsWith(name);
        if (!replaced)
            entries.emplace_back(*entry);
    }
    return entries;
}

} // namespace

// The program gets no input, the program's outputs (or /dev/null where it has none; errorOutput
// instead of its error output when watched) and none of its other descriptors.
int StartProgram(const ProgramCommand& command, const QString& marker, ProgramEnded ended)
{
    NativeWords argv(command.words);
    std::vector<QByteArray> environment = command.environment.isEmpty() ? std::vector<QByteArray>() : EnvironmentOf(command);
    std::vector<char*> envp;
    for (QByteArray& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    const int errors = ended ? ::memfd_create("program errors", MFD_CLOEXEC) : -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // A closed output would be taken by the first file the program opens.
    for (const int output : {STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(output, F_GETFD) < 0 && errno == EBADF)
            posix_spawn_file_actions_addopen(&actions, output, "/dev/null", O_WRONLY, 0);
    }
    if (errors >= 0)
        posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // The tool runs on when the program, or the terminal it was started from, ends.
    const short detach = HasControllingTerminal() ? POSIX_SPAWN_SETSID : POSIX_SPAWN_SETPGROUP;
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, detach | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t child = 0;
    const int error = ::posix_spawn(&child, argv.data()[0], &actions, &attributes, argv.data(),
                                    command.environment.isEmpty() ? environ : envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        if (errors >= 0)
            ::close(errors);
        RemoveStartMarker(marker);
        return error;
    }
    if (!ended) {
        ReapWhenEnded(child);
        return 0;
    }
    ReapWhenEnded(child, [marker, errors, ended = std::move(ended)](int status) {
        const bool markerGone = marker.isEmpty() || !QFile::exists(marker);
        const QByteArray said = errors >= 0 ? LastBytes(errors) : QByteArray();
        if (errors >= 0)
            ::close(errors);
        RemoveStartMarker(marker);
        ended(EndOf(status), markerGone, said);
    });
    return 0;
}

QString NewStartMarker()
{
    QTemporaryFile marker(QDir::tempPath() + QStringLiteral("/velmor-hold-XXXXXX"));
    marker.setAutoRemove(false);
    return marker.open() ? marker.fileName() : QString();
}

void RemoveStartMarker(const QString& marker)
{
    if (!marker.isEmpty())
        QFile::remove(marker);
}

} // namespace platform
