#pragma once

#include "platform/failure.h"
#include "platform/process/program_start.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace launch {

using platform::Failure;
using platform::ProgramEnd;

// What to tell the user once the terminal started for the tool has ended: nothing when it ended well,
// or when velmor-hold had begun inside it (its window then said how the tool ended). Otherwise the
// terminal failed before the tool ran, and said why only on its error output, errors (its last lines
// are shown).
std::optional<Failure> TerminalFailure(const QString& terminal, ProgramEnd end, bool holdBegan, const QByteArray& errors);

// Why a tool that a terminal would run is not started: no marker could be made, and without one a
// terminal's failure could not be told from a tool that ran in it and ended.
Failure StartMarkerFailure(const QString& toolPath, const platform::StartMarkerError& error);

} // namespace launch
