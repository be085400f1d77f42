#pragma once

#include "platform/process/windows_executable.h"

#include <QByteArray>
#include <QString>

namespace platform {

// Wine as the system has it: "wine" on PATH, else one of Debian's loaders, /usr/lib/wine/wine64 before
// /usr/lib/wine/wine (the packages wine64 and wine32 install them without the wine command). Empty when
// there is none.
QString FindWine();

// Which of wine's loaders this system has: Debian's, else those of a wine of another make on PATH.
WineLoaders FindWineLoaders();

// What the regular file at nativePath is to Windows; not a Windows file when it cannot be read.
WindowsFile ReadWindowsFile(const QByteArray& nativePath);

} // namespace platform
