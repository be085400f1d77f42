#include "platform/system_error.h"

#include <windows.h>

namespace platform {

// SystemErrorText() reads some Windows codes as errno values (13 would say "Permission denied"), so the
// system is asked itself.
QString SystemErrorText(int code)
{
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, DWORD(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    QString text = length ? QString::fromWCharArray(buffer, int(length)).trimmed()
                          : QStringLiteral("Error %1").arg(code);
    LocalFree(buffer);
    return text;
}

} // namespace platform
