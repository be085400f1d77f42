#pragma once

#include "platform/failure.h"
#include "platform/program_directory.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace launch {

// What the system says of the tool's file in one of the folders it is taken from: a regular file,
// nothing of that name (or no such folder), or something that cannot serve (a folder, a device, a file
// out of reach).
enum class ToolFileState { File, Missing, Unusable };

// The program's own folder, or the user's data folder (for a program whose folder is root's).
enum class ToolPlace { ProgramFolder, UserDataFolder };

// Where the tool is taken from: the program's folder whenever anything of the tool's name is there,
// else the user's data folder (where the system names one) when anything of that name is there; none
// when neither holds one.
std::optional<ToolPlace> ChooseToolPlace(ToolFileState inProgramFolder, std::optional<ToolFileState> inUserDataFolder);

// Why the tool cannot be started when none of the folders it is taken from holds it: their paths, what
// the tool is, and where it goes; and an XDG_DATA_HOME that was passed over, in readable text, and why.
platform::Failure ToolNotFound(const QStringList& folders,
                               const std::optional<platform::UnusedDataHome>& unusedDataHome = std::nullopt);

// Bytes as text a person can read: UTF-8 letters as they are, every other byte as \xHH.
QString ReadableBytes(const QByteArray& bytes);

} // namespace launch
