/*
 * Turns the end of a terminal process into a failure to show, or into nothing when holdBegan is
 * set or it exited with status 0.
 */
#include "platform/terminal_failure.h"

#include <QStringList>

namespace platform {

std::optional<Failure> TerminalFailure(const QString& terminal, ProgramEnd end, bool holdBegan, const QByteArray& errors)
{
    // For a signal, code holds the signal's number, so it is compared with 0 only after a plain
    // exit.
    if (holdBegan || (!end.signalled && end.code == 0))
        return std::nullopt;
    const QString how = end.signalled ? QStringLiteral("was ended by signal %1").arg(end.code)
                                      : QStringLiteral("ended with exit status %1").arg(end.code);
    constexpr int shownLines = 10;
    QStringList lines = QString::fromLocal8Bit(errors).trimmed().split(u'\n', Qt::SkipEmptyParts);
    if (lines.size() > shownLines)
        lines = lines.mid(lines.size() - shownLines);
    const QString said = lines.isEmpty() ? QStringLiteral("It gave no reason.")
                                         : QStringLiteral("It said:\n") + lines.join(u'\n');
    return Failure {QStringLiteral("The terminal for the tool %1 before the tool started:\n%2")
                        .arg(how, terminal),
                    said};
}

} // namespace platform
