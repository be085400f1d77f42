#pragma once

#include "launch/terminal_table.h"
#include "platform/failure.h"
#include "platform/process/program_start.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>

namespace launch {

using platform::Failure;
using platform::ProgramEnd;

// What to tell the user once the terminal started for the tool has ended: nothing when velmor-hold had
// begun inside it (its window then said how the tool ended), or when it ended well having handed the
// command on. Otherwise the terminal failed before the tool ran (a terminal that runs the command
// itself and ends well without having begun it failed too), and said why only on its error output,
// errors (its last lines are shown).
std::optional<Failure> TerminalFailure(const QString& terminal, TerminalEnds ends, ProgramEnd end, bool holdBegan,
                                       const QByteArray& errors);

// A tool started without a terminal that fails this soon is taken to have failed to start (wine could
// not run it, a library is missing, it refused its arguments), which without a terminal would show
// nowhere but on the program's error output; one that fails later has been at work.
inline constexpr std::chrono::seconds EarlyFailureBound {10};

// What to tell the user once the tool at toolPath, started without a terminal, has ended after ranFor:
// nothing when it ended well or after EarlyFailureBound; otherwise how it ended, and the last lines of
// its error output, errors.
std::optional<Failure> EarlyToolFailure(const QString& toolPath, ProgramEnd end, std::chrono::milliseconds ranFor,
                                        const QByteArray& errors);

// Why a tool that a terminal would run is not started: no marker could be made, and without one a
// terminal's failure could not be told from a tool that ran in it and ended.
Failure StartMarkerFailure(const QString& toolPath, const platform::StartMarkerError& error);

} // namespace launch
