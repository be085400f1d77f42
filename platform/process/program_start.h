#pragma once

#include "platform/failure.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// A program to start: its absolute path, and its arguments both as a list and as Windows' one text.
struct ProgramCommand {
    QString program;
    QStringList arguments;
    QString windowsCommandLine;
};

// Starts the program on its own, never through a shell nor a PATH search, and returns at once without
// holding it. On Windows it gets a new console in a normal window; elsewhere a terminal window where
// the desktop has one. Empty when the start was made; otherwise what failed and why.
std::optional<Failure> StartProgram(const ProgramCommand& command);

// The failure of StartProgram on either system: the program's path, and why.
Failure CannotStart(const QString& program, const QString& why);

} // namespace platform
