#pragma once

#include "platform/failure.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

namespace platform {

// The folder of the running executable, with native separators and no closing separator except at the
// root; or why there is none to take files from: it cannot be found, or its name is not text that names
// it (a POSIX name that is not UTF-8). Never another folder.
std::variant<QString, Failure> ProgramDirectory();

// A file in that folder, or in the user's data folder below: the directory, one native separator, the name. A root's own separator stays,
// so "/" gives "//name" and "C:\" gives "C:\\name", just as the paths the tool has always been given.
QString ProgramFilePath(const QString& programDirectory, const QString& fileName);

// The user's own data folder of the program, where a user who cannot write into the program's folder
// puts the tool: $XDG_DATA_HOME/velmor-gui, or $HOME/.local/share/velmor-gui where XDG_DATA_HOME is not a
// full path (POSIX); velmor-gui in the local application data folder (Windows). Native separators;
// empty where the system names no such folder. Never a folder of PATH, nor the working folder. As far as
// it exists it is resolved as the system resolves it (links, "." and ".."), so that the tool's path in
// it holds neither.
QString UserDataDirectory();

// XDG_DATA_HOME where it is set but not taken for the user's data folder: its bytes, and why.
struct UnusedDataHome {
    enum class Why { NotUtf8, NotFullPath };
    QByteArray bytes;
    Why why = Why::NotFullPath;
};

// Why XDG_DATA_HOME is passed over, where it is set, not empty, and passed over (POSIX); never on Windows.
std::optional<UnusedDataHome> UnusedDataHomeVariable();

} // namespace platform
