#pragma once

#include <QString>

namespace platform {

// Whether the program shows its windows on a real display, where a terminal window can open too.
bool DisplayShowsTerminals();

// The file that path leads to, its links resolved; empty when it leads nowhere.
QString ResolvedPath(const QString& path);

// The program of that name in a folder of PATH; empty when there is none. The terminal is a program of
// the user's system, and some (the xterm family's uxterm and lxterm) are shell scripts: whoever sets
// PATH already owns the account. The tool itself is never looked for there.
QString FindOnPath(const QString& name);

// 0 when the system would execute the file at path, else the error number that says why not.
int ExecuteError(const QString& path);

} // namespace platform
