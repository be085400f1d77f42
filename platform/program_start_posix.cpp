#include "platform/program_start.h"

#include <QFile>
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
QString TerminalEmulator()
{
    const QString platformName = QGuiApplication::platformName();
    if (platformName != QLatin1String("xcb") && !platformName.startsWith(QLatin1String("wayland")))
        return {};
    return QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator"));
}

} // namespace

std::optional<Failure> StartProgram(const ProgramCommand& command)
{
    const QByteArray native = QFile::encodeName(command.program);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return CannotStart(command.program, qt_error_string(errno));
    if (S_ISDIR(st.st_mode))
        return CannotStart(command.program, qt_error_string(EISDIR));
    if (::access(native.constData(), X_OK) != 0)
        return CannotStart(command.program, qt_error_string(errno));

    QString program = command.program;
    QStringList arguments = command.arguments;
    // Every x-terminal-emulator takes the words after -e as the program and its own arguments.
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
