#pragma once

#include <QString>

namespace platform {

// The system's own words for an error number: errno on POSIX, GetLastError() on Windows.
QString SystemErrorText(int code);

} // namespace platform
