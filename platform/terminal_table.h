#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform {

// A terminal emulator known to run the words after its option as a program and its arguments, each
// word kept whole: the name of its real executable, and the option that goes before the command.
struct TerminalRow {
    QString name;
    QStringList option;
};

// One row a terminal, in the order they are looked for on PATH.
const QList<TerminalRow>& KnownTerminals();

// A terminal to start, with the words that go before the command it runs.
struct Terminal {
    QString program;
    QStringList option;
};

// Debian's x-terminal-emulator (resolved to its real file, or empty when there is none) when it is a
// known terminal; else the first known terminal that findOnPath finds (it answers a path or empty);
// else x-terminal-emulator with -e when it is of the xterm family; else none.
std::optional<Terminal> ChooseTerminal(const QString& resolvedAlternative,
                                       const std::function<QString(const QString& name)>& findOnPath);

} // namespace platform
