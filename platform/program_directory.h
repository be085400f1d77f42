#pragma once

#include "platform/failure.h"

#include <QString>

#include <variant>

namespace platform {

// The folder of the running executable, with native separators and no closing separator except at the
// root; or why there is none to take files from: it cannot be found, or its name is not text that names
// it (a POSIX name that is not UTF-8). Never another folder.
std::variant<QString, Failure> ProgramDirectory();

// A file in that folder: the directory, one native separator, the name. A root's own separator stays,
// so "/" gives "//name" and "C:\" gives "C:\\name", just as the paths the tool has always been given.
QString ProgramFilePath(const QString& programDirectory, const QString& fileName);

} // namespace platform
