#pragma once

#include <QString>

namespace platform {

// The system's own words for an error number: errno on POSIX, GetLastError() on Windows. Where the
// system's text has a place for the name of what failed (Windows' "%1 is not a valid Win32
// application."), subject fills it.
QString SystemErrorText(int code, const QString& subject = {});

} // namespace platform
