#include "launch/terminal_failure.h"

#include "launch/console_command.h"
#include "platform/text/system_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

namespace launch {

std::optional<Failure> TerminalFailure(const QString& terminal, ProgramEnd end, bool holdBegan, const QByteArray& errors)
{
    if (holdBegan || (!end.signalled && end.code == 0))
        return std::nullopt;
    constexpr int shownLines = 10;
    QStringList lines = QString::fromLocal8Bit(errors).trimmed().split(u'\n', Qt::SkipEmptyParts);
    if (lines.size() > shownLines)
        lines = lines.mid(lines.size() - shownLines);
    const QString said = lines.isEmpty() ? QCoreApplication::translate("Launch", "It gave no reason.")
                                         : QCoreApplication::translate("Launch", "It said:\n%1").arg(lines.join(u'\n'));
    const QString what
        = end.signalled ? QCoreApplication::translate("Launch", "The terminal for the tool was ended by signal %1 "
                                                                "before the tool started:\n%2")
                        : QCoreApplication::translate("Launch", "The terminal for the tool ended with exit status %1 "
                                                                "before the tool started:\n%2");
    return Failure {what.arg(QString::number(end.code), terminal), said};
}

Failure StartMarkerFailure(const QString& toolPath, const platform::StartMarkerError& error)
{
    const QString folder = QDir::toNativeSeparators(error.folder);
    return CannotStart(toolPath,
                       error.error != 0
                           ? QCoreApplication::translate("Launch", "No file can be made in %1 to tell whether the "
                                                                   "terminal started the tool: %2")
                                 .arg(folder, platform::SystemErrorText(error.error))
                           : QCoreApplication::translate("Launch", "No file can be made in %1 to tell whether the "
                                                                   "terminal started the tool: it is a link or another "
                                                                   "user's folder, not a folder of your own. Remove "
                                                                   "it, or set TMPDIR to a folder of your own.")
                                 .arg(folder));
}

} // namespace launch
