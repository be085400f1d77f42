#include "platform/program_start.h"

#include "platform/child_reaper_posix.h"
#include "platform/program_directory.h"
#include "platform/system_error.h"
#include "platform/terminal_table.h"
#include "platform/windows_executable.h"
#include "platform/wine_posix.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace platform {
namespace {

// Beside the program: runs the tool in the terminal, then shows its exit status until Enter is pressed.
const QString ConsoleHoldName = QStringLiteral("velmor-hold");

Failure CannotStart(const QString& program, const QString& why)
{
    return {QStringLiteral("The tool cannot be started:\n%1").arg(program), why};
}

// A console tool's output is only seen in a terminal, and a terminal only opens on a real display.
// The terminal is a program of the user's system found through PATH, and some of them (the xterm
// family's uxterm and lxterm) are shell scripts; whoever sets PATH already owns the account. The tool
// itself is never looked for there.
std::optional<Terminal> DesktopTerminal()
{
    const QString platformName = QGuiApplication::platformName();
    if (platformName != QLatin1String("xcb") && !platformName.startsWith(QLatin1String("wayland")))
        return std::nullopt;
    const QString alternative = QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator"));
    return ChooseTerminal(alternative.isEmpty() ? QString() : QFileInfo(alternative).canonicalFilePath(),
                          [](const QString& name) { return QStandardPaths::findExecutable(name); });
}

bool StartsAsWindowsProgram(const QByteArray& native)
{
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return false;
    char head[WindowsExecutableHeadSize];
    ssize_t count = 0;
    do
        count = ::read(fd, head, sizeof head);
    while (count < 0 && errno == EINTR);
    ::close(fd);
    return count > 0 && IsWindowsExecutable(QByteArrayView(head, count));
}

// Wine reads its arguments and file names in the character set of the locale it inherits, while Qt
// writes them in UTF-8 whatever that locale is (it switches itself to C.UTF-8 rather than use ASCII).
bool InheritedLocaleIsUtf8()
{
    QByteArray locale;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        locale = qgetenv(name);
        if (!locale.isEmpty())
            break;
    }
    const QByteArray codeset = locale.mid(locale.indexOf('.') + 1).split('@').first().toLower();
    return locale.contains('.') && (codeset == "utf-8" || codeset == "utf8");
}

// A controlling terminal sends its hang-up and its Ctrl+C to its session, so a tool started by a program
// that has one leaves that session. Without one a process group of its own is enough to be out of reach
// of what is sent to the program's group, and it costs far less: a new session gets a scheduling group
// of its own, which costs about as much again as the whole start.
bool HasControllingTerminal()
{
    const int fd = ::open("/dev/tty", O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// Starts argv[0] with argv, out of the program's reach (see above), with no input and none of the
// program's descriptors.
// Answers 0, or the error number of the failed start, exec included.
int Spawn(const QStringList& words, const std::vector<QByteArray>& extraEnvironment)
{
    std::vector<QByteArray> native;
    for (const QString& word : words)
        native.push_back(QFile::encodeName(word));
    std::vector<char*> argv;
    for (QByteArray& word : native)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    std::vector<QByteArray> ownEnvironment = extraEnvironment;
    std::vector<char*> envp;
    for (QByteArray& entry : ownEnvironment)
        envp.push_back(entry.data());
    for (char** entry = environ; *entry; ++entry) {
        const char* equals = std::strchr(*entry, '=');
        const QByteArrayView name(*entry, equals ? equals - *entry + 1 : qsizetype(std::strlen(*entry)));
        bool replaced = false;
        for (const QByteArray& extra : extraEnvironment)
            replaced = replaced || extra.startsWith(name);
        if (!replaced)
            envp.push_back(*entry);
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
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
    const int error = ::posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error == 0)
        ReapWhenEnded(child);
    return error;
}

} // namespace

std::optional<Failure> StartProgram(const ProgramCommand& command)
{
    const QByteArray native = QFile::encodeName(command.program);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return CannotStart(command.program, SystemErrorText(errno));
    if (S_ISDIR(st.st_mode))
        return CannotStart(command.program, SystemErrorText(EISDIR));
    // What exec says of a FIFO or a device; reading its first bytes could wait for ever.
    if (!S_ISREG(st.st_mode))
        return CannotStart(command.program, SystemErrorText(EACCES));

    QStringList words {command.program};
    std::vector<QByteArray> environment;
    if (StartsAsWindowsProgram(native)) {
        // The execute bit means nothing to a Windows program; wine only needs to read it.
        const QString wine = FindWine();
        if (wine.isEmpty())
            return CannotStart(command.program,
                               QStringLiteral("It is a Windows program, and wine, which runs Windows programs here, "
                                              "is not installed. Install the package \"wine\" (on Debian, \"wine\" "
                                              "or \"wine64\")."));
        words.prepend(wine);
        for (const QString& argument : command.arguments)
            words << WineDrivePath(argument);
        if (!InheritedLocaleIsUtf8())
            environment.push_back("LC_ALL=C.UTF-8");
    } else {
        if (::access(native.constData(), X_OK) != 0)
            return CannotStart(command.program, SystemErrorText(errno));
        words << command.arguments;
    }

    if (const std::optional<Terminal> terminal = DesktopTerminal()) {
        // Our own program between the terminal and the tool: it keeps the window open once the tool has
        // ended, and a tool that cannot be executed is reported there, never handed to a shell.
        const QString hold = ProgramFilePath(ProgramDirectory(), ConsoleHoldName);
        if (::access(QFile::encodeName(hold).constData(), X_OK) != 0)
            return CannotStart(command.program, QStringLiteral("%1: %2").arg(hold, SystemErrorText(errno)));
        words = QStringList {terminal->program} + terminal->option
              + QStringList {hold, QFileInfo(command.program).fileName()} + words;
    }

    if (const int error = Spawn(words, environment))
        return CannotStart(command.program, SystemErrorText(error));
    return std::nullopt;
}

} // namespace platform
