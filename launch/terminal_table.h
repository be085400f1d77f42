#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace launch {

// Where a second start goes while the first one's window is still open.
enum class SecondRuns {
    OwnProcess,               // a terminal process of its own, as the first
    HandedToFirst,            // to the running instance, each word whole
    HandedToFirstAsShellLine, // to the running instance, which joins the words and lets a shell read them
};

// Whose environment the tool of a second start gets.
enum class SecondEnvironment { CallersEnvironment, FirstInstancesEnvironment };

enum class SecondShows { NewWindow, NewTab };

// What a second start did in a real run, while the first one's console waited for Enter.
struct SecondStart {
    SecondRuns runs;
    SecondEnvironment environment;
    SecondShows shows;

    friend bool operator==(const SecondStart&, const SecondStart&) = default;
};

// How a terminal shows the title that velmor-hold sets: as it is, or reading %w, %# and the like in it
// as its own sequences, which a word joiner after each % keeps from it (konsole).
enum class TitleSequences { None, AfterPercentSign };

// A terminal emulator known to run the words after its option as a program and its arguments, each
// word kept whole: the name of its real executable, its option that takes the window's title as the
// next word (empty where it has none that works), the words that go before the command (the last one
// takes the rest as the command), what a second start does, and the words that must not be in the
// command (its parser takes them for its own and refuses the start).
struct TerminalRow {
    QString name;
    QString titleOption;
    QStringList option;
    SecondStart second;
    QStringList refusedInCommand {};
    TitleSequences titleSequences = TitleSequences::None;
};

// One row a terminal, in the order they are looked for on PATH.
const QList<TerminalRow>& TerminalTable();

// When a terminal started with a command ends: after the command, which it runs itself, or at once,
// having handed the command to its running instance (which a first start may be itself).
enum class TerminalEnds { AfterItsCommand, OnceHandedOn };

// A terminal to start, with the words that go before the command it runs, those the command must
// not hold, what a second start does there, and its option for the window's title (empty: none).
struct Terminal {
    QString program;
    QStringList option;
    QStringList refusedInCommand {};
    SecondStart second {SecondRuns::OwnProcess, SecondEnvironment::CallersEnvironment, SecondShows::NewWindow};
    QString titleOption {};
    TitleSequences titleSequences = TitleSequences::None;

    friend bool operator==(const Terminal&, const Terminal&) = default;
};

// A terminal whose second start is a process of its own runs its first one itself too.
inline TerminalEnds EndsOf(const Terminal& terminal)
{
    return terminal.second.runs == SecondRuns::OwnProcess ? TerminalEnds::AfterItsCommand : TerminalEnds::OnceHandedOn;
}

// Debian's x-terminal-emulator (resolved to its real file, or empty when there is none) when it is a
// known terminal; else the first known terminal that findOnPath finds (it answers a path or empty);
// else x-terminal-emulator with -e when it is of the xterm family; else none.
std::optional<Terminal> ChooseTerminal(const QString& resolvedAlternative,
                                       const std::function<QString(const QString& name)>& findOnPath);

} // namespace launch
