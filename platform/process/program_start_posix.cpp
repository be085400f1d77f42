#include "platform/process/program_start.h"

#include "platform/process/child_reaper_posix.h"
#include "platform/program_directory.h"
#include "platform/ui/failure_report.h"
#include "platform/text/system_error.h"
#include "platform/process/terminal_failure.h"
#include "platform/process/terminal_table.h"
#include "platform/process/windows_executable.h"
#include "platform/process/wine_drives_posix.h"
#include "platform/process/wine_path.h"
#include "platform/process/wine_posix.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <variant>
#include <vector>

extern char** environ;

namespace platform {
namespace {

// Beside the program: runs the tool in the terminal, then shows its exit status until Enter is pressed.
const QString ConsoleHoldName = QStringLiteral("velmor-hold");

Failure CannotStartOn(const QString& image, const QString& why)
{
    return {QCoreApplication::translate("Launch", "The tool cannot be started on this image:\n%1")
                .arg(QDir::toNativeSeparators(image)),
            QCoreApplication::translate("Launch", "%1 Windows programs, which wine runs, could not open it as this "
                                                  "very file. Rename the image (or its folder) and choose it again.")
                .arg(why)};
}

// An absolute path with its folders' links resolved, as wine's drives are; its own name stays.
QString WithFoldersResolved(const QString& path)
{
    if (!path.startsWith(u'/'))
        return path;
    const QFileInfo file(path);
    const QString folder = file.absoluteDir().canonicalPath();
    return folder.isEmpty() ? path : (folder == u"/" ? folder : folder + u'/') + file.fileName();
}

// A console tool's output is only seen in a terminal, and a terminal only opens on a real display.
// The terminal is a program of the user's system found through PATH, and some of them (the xterm
// family's uxterm and lxterm) are shell scripts; whoever sets PATH already owns the account. The tool
// itself is never looked for there.
std::optional<Terminal> DesktopTerminal()
{
    const QString platformName = QApplication::platformName();
    if (platformName != QLatin1String("xcb") && !platformName.startsWith(QLatin1String("wayland")))
        return std::nullopt;
    const QString alternative = QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator"));
    return ChooseTerminal(alternative.isEmpty() ? QString() : QFileInfo(alternative).canonicalFilePath(),
                          [](const QString& name) { return QStandardPaths::findExecutable(name); });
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

// Starts argv[0] with argv, out of the program's reach (see above), with no input, the program's
// outputs (or /dev/null where it has none; errorOutput instead of its error output when given) and none
// of its other descriptors. ended gets its wait status once it has ended.
// Answers 0, or the error number of the failed start, exec included.
int Spawn(const QStringList& words, const std::vector<QByteArray>& extraEnvironment, int errorOutput = -1,
          std::function<void(int status)> ended = {})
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
    // A closed output would be taken by the first file the program opens.
    for (const int output : {STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(output, F_GETFD) < 0 && errno == EBADF)
            posix_spawn_file_actions_addopen(&actions, output, "/dev/null", O_WRONLY, 0);
    }
    if (errorOutput >= 0)
        posix_spawn_file_actions_adddup2(&actions, errorOutput, STDERR_FILENO);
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
        ReapWhenEnded(child, std::move(ended));
    return error;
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

// A terminal that hands a second start to its first instance runs it in that instance's environment,
// so what the tool needs travels in velmor-hold's arguments. velmor-hold removes a file of ours as it
// begins: a terminal that fails before that, often saying why only on its error output, is reported.
std::optional<Failure> StartInTerminal(const Terminal& terminal, const QString& hold, const QString& program,
                                       const QStringList& command, const std::vector<QByteArray>& environment)
{
    QStringList holdArguments;
    for (const QByteArray& entry : environment)
        holdArguments << QStringLiteral("--env") << QFile::decodeName(entry);
    holdArguments << QFileInfo(program).fileName() << command;
    for (const QString& refused : terminal.refusedInCommand) {
        if (holdArguments.contains(refused))
            return CannotStart(program, QCoreApplication::translate("Launch", "The terminal %1 cannot run a command "
                                                                              "that holds the word \"%2\".")
                                            .arg(terminal.program, refused));
    }

    QTemporaryFile began(QDir::tempPath() + QStringLiteral("/velmor-hold-XXXXXX"));
    began.setAutoRemove(false);
    const QString beganPath = began.open() ? began.fileName() : QString();
    began.close();
    QStringList words = QStringList {terminal.program} + terminal.option + QStringList {hold};
    if (!beganPath.isEmpty())
        words << QStringLiteral("--started") << beganPath;
    words << holdArguments;

    const int errors = ::memfd_create("terminal errors", MFD_CLOEXEC);
    const auto ended = [terminalProgram = terminal.program, beganPath, errors](int status) {
        const bool holdBegan = beganPath.isEmpty() || !QFileInfo::exists(beganPath);
        const QByteArray said = errors >= 0 ? LastBytes(errors) : QByteArray();
        if (errors >= 0)
            ::close(errors);
        if (std::optional<Failure> failure = TerminalFailure(terminalProgram, EndOf(status), holdBegan, said)) {
            QFile::remove(beganPath);
            // Not from inside the reaper's own notification.
            QTimer::singleShot(0, QCoreApplication::instance(),
                               [failure] { ReportUntrappedFailure(QApplication::activeWindow(), failure); });
        }
    };
    if (const int error = Spawn(words, {}, errors, ended)) {
        if (errors >= 0)
            ::close(errors);
        if (!beganPath.isEmpty())
            QFile::remove(beganPath);
        return CannotStart(program, SystemErrorText(error));
    }
    return std::nullopt;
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
    if (const WindowsFile windows = ReadWindowsFile(native); windows.kind != WindowsFileKind::NotWindows) {
        // The execute bit means nothing to a Windows program; wine only needs to read it.
        if (const std::optional<QString> why = WhyWineCannotStart(windows, FindWineLoaders()))
            return CannotStart(command.program, *why);
        words.prepend(FindWine());
        const QString prefix = WinePrefix();
        const QList<WineDrive> drives = WineDrives(prefix);
        for (const QString& argument : command.arguments) {
            const std::variant<QString, WinePathRefusal> form = WinePath(WithFoldersResolved(argument), drives);
            if (const auto* refusal = std::get_if<WinePathRefusal>(&form))
                return CannotStartOn(argument, refusal->reason);
            words << std::get<QString>(form);
        }
        // The drives looked at are those of this prefix, whatever wine would find by itself.
        environment.push_back("WINEPREFIX=" + QFile::encodeName(prefix));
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
        const std::variant<QString, Failure> directory = ProgramDirectory();
        if (const auto* failure = std::get_if<Failure>(&directory))
            return *failure;
        const QString hold = ProgramFilePath(std::get<QString>(directory), ConsoleHoldName);
        if (::access(QFile::encodeName(hold).constData(), X_OK) != 0)
            return CannotStart(command.program, QStringLiteral("%1: %2").arg(hold, SystemErrorText(errno)));
        return StartInTerminal(*terminal, hold, command.program, words, environment);
    }

    if (const int error = Spawn(words, environment))
        return CannotStart(command.program, SystemErrorText(error));
    return std::nullopt;
}

} // namespace platform
