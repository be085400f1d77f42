/*
 * Reads a file front to back in chunks of 64 KiB until a read yields no bytes, and closes the
 * handle on success and on failure alike.
 */
#include "platform/file_read.h"

#include "platform/system_error.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

namespace platform {
namespace {

Failure CannotRead(const QString& path, DWORD error)
{
    return {QStringLiteral("The file cannot be read:\n%1").arg(QDir::toNativeSeparators(path)),
            SystemErrorText(int(error), QFileInfo(path).fileName())};
}

} // namespace

std::variant<QByteArray, Failure> ReadWholeFile(const QString& path)
{
    // Others may go on writing to the file meanwhile, but it cannot be deleted or renamed while
    // this handle is open.
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return CannotRead(path, GetLastError());

    QByteArray bytes;
    LARGE_INTEGER size {};
    // The size only saves reallocations: the loop below finds the end itself, so a failed query or
    // a growing file does no harm.
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0)
        bytes.reserve(qsizetype(size.QuadPart));
    char chunk[65536];
    for (;;) {
        DWORD count = 0;
        if (!ReadFile(file, chunk, DWORD(sizeof chunk), &count, nullptr)) {
            // Fetched before CloseHandle, which may overwrite the thread's last error.
            const DWORD error = GetLastError();
            CloseHandle(file);
            return CannotRead(path, error);
        }
        if (count == 0)
            break;
        bytes.append(chunk, qsizetype(count));
    }
    CloseHandle(file);
    return bytes;
}

} // namespace platform
