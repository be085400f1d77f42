#include "launch/terminal_failure.h"

#include <QCoreApplication>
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

} // namespace launch
