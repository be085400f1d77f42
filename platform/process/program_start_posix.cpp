#include "platform/process/program_start.h"

#include "platform/error_output.h"
#include "platform/process/child_reaper_posix.h"
#include "platform/process/error_output_watch_posix.h"
#include "platform/process/out_of_reach_posix.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <utility>
#include <vector>

extern char** environ;

namespace platform {
namespace {

// A pipe whose ends are none of the standard descriptors: where the program was started without them, the
// pipe would take their places.
bool MakeErrorPipe(int (&ends)[2])
{
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    for (int& end : ends) {
        if (end > STDERR_FILENO)
            continue;
        const int moved = ::fcntl(end, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        ::close(end);
        end = moved;
    }
    if (ends[0] >= 0 && ends[1] >= 0)
        return true;
    const int error = errno;
    for (const int end : ends)
        if (end >= 0)
            ::close(end);
    errno = error;
    return false;
}

// The next start's error pipe, made after a start once the event loop has come back, off the click's way.
int readyPipe[2] = {-1, -1};

bool TakeErrorPipe(int (&ends)[2])
{
    if (readyPipe[0] < 0)
        return MakeErrorPipe(ends);
    ends[0] = std::exchange(readyPipe[0], -1);
    ends[1] = std::exchange(readyPipe[1], -1);
    return true;
}

void MakeNextErrorPipe()
{
    if (readyPipe[0] < 0 && !MakeErrorPipe(readyPipe))
        readyPipe[0] = readyPipe[1] = -1;
}

// Runs once the event loop has come back, after what the click still does: whatever the started program
// did meanwhile, its pidfd and its pipe keep it (a pidfd also answers for a child that has ended, and an
// ended child stays until it is reaped).
void OnceBackInTheEventLoop(std::function<void()> job)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(job), Qt::QueuedConnection);
}

ProgramEnd EndOf(int status)
{
    return WIFSIGNALED(status) ? ProgramEnd {true, WTERMSIG(status)} : ProgramEnd {false, WEXITSTATUS(status)};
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

// The program gets no input, the program's outputs (or /dev/null where it has none; a pipe instead of
// its error output when watched) and none of its other descriptors.
int StartProgram(const ProgramCommand& command, ProgramWatch watch)
{
    NativeWords argv(command.words);
    std::vector<QByteArray> environment = command.environment.isEmpty() ? std::vector<QByteArray>() : EnvironmentOf(command);
    std::vector<char*> envp;
    for (QByteArray& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    int errors[2] = {-1, -1};
    if (watch.ended && !TakeErrorPipe(errors)) {
        const int error = errno;
        RemoveStartMarker(watch.marker);
        return error;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Its outputs are the program's, which main() has made sure are open (OpenClosedStandardDescriptors).
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (errors[1] >= 0)
        posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    // An error output that only this program reads breaks when it is killed: a terminal's next write
    // there (xterm's warning about a font, as it starts) must then fail, not end it before it has run
    // velmor-hold, so a terminal (started with a marker) keeps SIGPIPE ignored as this program has it;
    // velmor-hold gives the tool the default back. Anything else gets the default, as from any program.
    if (errors[1] >= 0 && !watch.marker.isEmpty())
        IgnoreBrokenPipes();
    else
        sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // The tool runs on when the program, or the terminal it was started from, ends.
    const short detach = OutOfReachFlag();
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, detach | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t child = 0;
    const int error = ::posix_spawn(&child, argv.data()[0], &actions, &attributes, argv.data(),
                                    command.environment.isEmpty() ? environ : envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The started program holds the write end alone now: once it and whatever it started are gone, the
    // read end sees the end.
    if (errors[1] >= 0)
        ::close(errors[1]);
    if (error != 0) {
        if (errors[0] >= 0)
            ::close(errors[0]);
        RemoveStartMarker(watch.marker);
        return error;
    }
    if (!watch.ended) {
        OnceBackInTheEventLoop([child, gone = std::move(watch.gone)]() mutable {
            ReapWhenEnded(child, [gone = std::move(gone)](int) {
                if (gone)
                    gone();
            });
        });
        return 0;
    }
    // A terminal's error output is read on by a copy once the program has ended, as it ignores a broken
    // pipe; a tool, which works for long and gets SIGPIPE's default, by a relay that a kill spares too.
    const ReadOnAfterwards afterwards = watch.marker.isEmpty() ? ReadOnAfterwards::ByARelayFromTheStart
                                                               : ReadOnAfterwards::ByACopyAtTheEnd;
    const ErrorOutputWatch errorOutput = WatchErrorOutput(errors[0], watch.passErrorsOn, afterwards);
    OnceBackInTheEventLoop([child, errorOutput, watch = std::move(watch)]() mutable {
        errorOutput.begin();
        ReapWhenEnded(child, [marker = watch.marker, lastErrors = errorOutput.lastBytes,
                              ended = std::move(watch.ended), gone = std::move(watch.gone)](int status) {
            const bool markerGone = marker.isEmpty() || !QFile::exists(marker);
            RemoveStartMarker(marker);
            if (gone)
                gone();
            ended(EndOf(status), markerGone, lastErrors());
        });
        MakeNextErrorPipe();
    });
    return 0;
}

namespace {

// Markers made and not removed yet, each with the descriptor that holds its lock, for the application's
// end to remove: a terminal that is still starting then has nobody left to tell of it.
QHash<QString, int> pendingMarkers;
bool removedAtTheEnd = false;

void RemovePendingMarkers()
{
    removedAtTheEnd = false;
    for (auto marker = pendingMarkers.cbegin(); marker != pendingMarkers.cend(); ++marker) {
        QFile::remove(marker.key());
        ::close(marker.value());
    }
    pendingMarkers.clear();
}

constexpr char MarkerPrefix[] = "velmor-hold-";

// A program that was killed leaves its markers behind: each is locked for as long as the program that
// made it runs, so one whose lock is free is nobody's.
void RemoveMarkersOfEndedPrograms(const QByteArray& folder)
{
    DIR* entries = ::opendir(folder.constData());
    if (!entries)
        return;
    const int folderFd = ::dirfd(entries);
    while (const dirent* entry = ::readdir(entries)) {
        if (std::strncmp(entry->d_name, MarkerPrefix, sizeof MarkerPrefix - 1) != 0)
            continue;
        const int fd = ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat marker {};
        if (::fstat(fd, &marker) == 0 && S_ISREG(marker.st_mode) && marker.st_uid == ::geteuid()
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(folderFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(entries);
}

// A file under a name of its own, locked before it gets the marker's name, so that no other instance of
// the program takes it for one that was left behind; its descriptor, or -1.
int MakeLockedMarker(const QByteArray& folder, QByteArray& name)
{
    QByteArray made = folder + "/velmor-start-XXXXXX";
    const int fd = ::mkostemp(made.data(), O_CLOEXEC);
    if (fd < 0)
        return -1;
    int error = 0;
    if (::flock(fd, LOCK_EX) != 0) {
        error = errno;
    } else {
        name = folder + '/' + MarkerPrefix + made.right(6);
        if (::link(made.constData(), name.constData()) != 0)
            error = errno;
    }
    ::unlink(made.constData());
    if (error != 0) {
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// A folder named in the environment, without the slashes it may end in.
QByteArray FolderNamed(const char* variable)
{
    QByteArray folder = qgetenv(variable);
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    return folder;
}

bool IsPrivateFolder(const struct stat& folder)
{
    return S_ISDIR(folder.st_mode) && folder.st_uid == ::geteuid() && (folder.st_mode & 07777) == 0700;
}

// TMPDIR where it names a folder, else /tmp: never the root folder that an empty path would give.
QByteArray TemporaryFolder()
{
    const QByteArray named = FolderNamed("TMPDIR");
    struct stat folder {};
    if (named.startsWith('/') && ::stat(named.constData(), &folder) == 0 && S_ISDIR(folder.st_mode))
        return named;
    return QByteArrayLiteral("/tmp");
}

// The user's runtime folder where it is one, else a folder of the program's own in the temporary folder,
// made for the user alone. Only the user (and root) can make, remove or replace a file in such a folder,
// so no other user can plant a file of a marker's name in it after velmor-hold has removed the marker.
std::variant<QByteArray, StartMarkerError> PrivateFolder()
{
    const QByteArray runtime = FolderNamed("XDG_RUNTIME_DIR");
    struct stat folder {};
    if (runtime.startsWith('/') && ::lstat(runtime.constData(), &folder) == 0 && IsPrivateFolder(folder))
        return runtime;
    const QByteArray own = TemporaryFolder() + "/velmor-gui-" + QByteArray::number(::geteuid());
    const auto refused = [&own](int error) { return StartMarkerError {QFile::decodeName(own), error}; };
    if (::mkdir(own.constData(), 0700) != 0 && errno != EEXIST)
        return refused(errno);
    if (::lstat(own.constData(), &folder) != 0)
        return refused(errno);
    if (S_ISLNK(folder.st_mode))
        return refused(0);
    // Looked at again through its descriptor, so that what is checked and set is the very folder.
    const int fd = ::open(own.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return refused(errno);
    // The system's error, or 0 for another user's folder.
    std::optional<int> refusal;
    if (::fstat(fd, &folder) != 0)
        refusal = errno;
    else if (folder.st_uid != ::geteuid())
        refusal = 0;
    // A folder of the user's own that a umask or the user left open is closed again.
    else if ((folder.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0)
        refusal = errno;
    ::close(fd);
    if (refusal)
        return refused(*refusal);
    return own;
}

} // namespace

std::variant<QString, StartMarkerError> MakeStartMarker()
{
    const std::variant<QByteArray, StartMarkerError> folder = PrivateFolder();
    if (const auto* error = std::get_if<StartMarkerError>(&folder))
        return *error;
    RemoveMarkersOfEndedPrograms(std::get<QByteArray>(folder));
    QByteArray name;
    int fd = -1;
    // Another marker of that name, however unlikely, is another start's.
    for (int tries = 0; fd < 0 && tries < 10; ++tries) {
        fd = MakeLockedMarker(std::get<QByteArray>(folder), name);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return StartMarkerError {QFile::decodeName(std::get<QByteArray>(folder)), errno};
    if (!removedAtTheEnd) {
        qAddPostRoutine(RemovePendingMarkers);
        removedAtTheEnd = true;
    }
    const QString marker = QFile::decodeName(name);
    pendingMarkers.insert(marker, fd);
    return marker;
}

void RemoveStartMarker(const QString& marker)
{
    if (marker.isEmpty())
        return;
    QFile::remove(marker);
    if (const auto pending = pendingMarkers.constFind(marker); pending != pendingMarkers.cend()) {
        ::close(pending.value());
        pendingMarkers.erase(pending);
    }
}

} // namespace platform
