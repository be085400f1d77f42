#include "launch/terminal_failure.h"

#include "launch/cannot_start.h"
#include "platform/text/system_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

namespace launch {
namespace {

// A signal counts as a failure whatever the code is, because code then carries the signal's
// number, as the messages below show.
bool EndedWell(ProgramEnd end)
{
    return !end.signalled && end.code == 0;
}

// The last lines of an error output, or that there were none.
QString WhatItSaid(const QByteArray& errors)
{
    constexpr int shownLines = 10;
    QStringList lines = QString::fromLocal8Bit(errors).trimmed().split(u'\n', Qt::SkipEmptyParts);
    // Blank lines are already gone, so the ten are lines with text: of 14 such lines, mid(4) keeps
    // the last 10, where a program usually names its fatal error.
    if (lines.size() > shownLines)
        lines = lines.mid(lines.size() - shownLines);
    return lines.isEmpty() ? QCoreApplication::translate("Launch", "It gave no reason.")
                           : QCoreApplication::translate("Launch", "It said:\n%1").arg(lines.join(u'\n'));
}

} // namespace

std::optional<Failure> TerminalFailure(const QString& terminal, TerminalEnds ends, ProgramEnd end, bool holdBegan,
                                       const QByteArray& errors)
{
    if (holdBegan || (EndedWell(end) && ends == TerminalEnds::OnceHandedOn))
        return std::nullopt;
    const QString what
        = end.signalled ? QCoreApplication::translate("Launch", "The terminal for the tool was ended by signal %1 "
                                                                "before the tool started:\n%2")
                        : QCoreApplication::translate("Launch", "The terminal for the tool ended with exit status %1 "
                                                                "before the tool started:\n%2");
    return Failure {what.arg(QString::number(end.code), terminal), WhatItSaid(errors)};
}

std::optional<Failure> EarlyToolFailure(const QString& toolPath, ProgramEnd end, std::chrono::milliseconds ranFor,
                                        const QByteArray& errors)
{
    // The bound itself still counts as early: a failure after 10000 ms is reported, one after
    // 10001 ms is not.
    if (EndedWell(end) || ranFor > EarlyFailureBound)
        return std::nullopt;
    const QString what
        = end.signalled
              ? QCoreApplication::translate("Launch", "The tool was ended by signal %1 right after its start:\n%2")
              : QCoreApplication::translate("Launch", "The tool ended with exit status %1 right after its start:\n%2");
    return Failure {what.arg(QString::number(end.code), QDir::toNativeSeparators(toolPath)), WhatItSaid(errors)};
}

Failure StartMarkerFailure(const QString& toolPath, const platform::StartMarkerError& error)
{
    const QString folder = QDir::toNativeSeparators(error.folder);
    // An error number of 0 means that no system call failed but the folder itself was refused, so
    // there is no system text to add and the advice is given instead.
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
