#pragma once

#include <QString>

namespace platform {

// Wine as the system has it: "wine" on PATH, else Debian's /usr/lib/wine/wine64 (the package wine64
// installs it without the wine command). Empty when there is none.
QString FindWine();

// What a Windows program under wine opens for an absolute Unix path: the same file on drive Z:, which
// wine maps to "/". Anything else is returned as it is.
QString WineDrivePath(const QString& unixPath);

} // namespace platform
