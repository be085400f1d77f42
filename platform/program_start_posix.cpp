#include "platform/program_start.h"

#include "platform/system_error.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

Failure CannotStart(const QString& program, const QString& why)
{
    return {QStringLiteral("The tool cannot be started:\n%1").arg(program), why};
}

// A console tool's output is only seen in a terminal, and a terminal only opens on a real display.
// Only terminals of the xterm family are taken: they run the words after -e as the program and its
// arguments as they are, while some others join them into one line and split it again, which would
// break a path with blanks apart or let a shell read it.
QString TerminalEmulator()
{
    const QString platformName = QGuiApplication::platformName();
    if (platformName != QLatin1String("xcb") && !platformName.startsWith(QLatin1String("wayland")))
        return {};
    const QString terminal = QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator"));
    if (terminal.isEmpty())
        return {};
    static const QStringList keepArguments {QStringLiteral("xterm"), QStringLiteral("uxterm"), QStringLiteral("lxterm")};
    return keepArguments.contains(QFileInfo(terminal).canonicalFilePath().section(u'/', -1)) ? terminal : QString();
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
    if (::access(native.constData(), X_OK) != 0)
        return CannotStart(command.program, SystemErrorText(errno));

    QString program = command.program;
    QStringList arguments = command.arguments;
    if (const QString terminal = TerminalEmulator(); !terminal.isEmpty()) {
        arguments.prepend(program);
        arguments.prepend(QStringLiteral("-e"));
        program = terminal;
    }

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    if (!process.startDetached())
        return CannotStart(command.program, process.errorString());
    return std::nullopt;
}

} // namespace platform
