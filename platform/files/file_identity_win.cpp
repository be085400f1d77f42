#include "platform/files/file_identity.h"

#include <windows.h>

namespace platform {

std::optional<FileIdentity> IdentityOf(const QString& path)
{
    if (path.contains(QChar::Null))
        return std::nullopt;
    // Attributes only, shared with every writer, so that the look neither reads the file nor stands in anyone's way.
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info {};
    const bool looked = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    if (!looked)
        return std::nullopt;
    return FileIdentity {quint64(info.dwVolumeSerialNumber),
                         (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow,
                         (qint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow};
}

} // namespace platform
