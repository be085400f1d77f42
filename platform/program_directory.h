#pragma once

#include <QString>

namespace platform {

// The folder of the running executable, with native separators and no closing separator except at the root.
QString ProgramDirectory();

// A file in that folder: the directory, one native separator, the name. A root's own separator stays,
// so "/" gives "//name" and "C:\" gives "C:\\name", just as the paths the tool has always been given.
QString ProgramFilePath(const QString& programDirectory, const QString& fileName);

} // namespace platform
