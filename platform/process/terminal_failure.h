#pragma once

#include "platform/failure.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// How a started program ended: its exit status, or the signal that ended it.
struct ProgramEnd {
    bool signalled = false;
    int code = 0;
};

// What to tell the user once the terminal started for the tool has ended: nothing when it ended well,
// or when velmor-hold had begun inside it (its window then said how the tool ended). Otherwise the
// terminal failed before the tool ran, and said why only on its error output, errors (its last lines
// are shown).
std::optional<Failure> TerminalFailure(const QString& terminal, ProgramEnd end, bool holdBegan, const QByteArray& errors);

} // namespace platform
