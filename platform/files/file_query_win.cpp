/*
 * Answers from one attribute lookup whether a path names an ordinary entry and how large it is,
 * through one shared query object that holds no state.
 */
#include "platform/files/file_query.h"

#include <windows.h>

namespace platform {
namespace {

class WindowsFileQuery final : public FileQuery {
public:
    EntryFacts Examine(const QString& path) const override
    {
        WIN32_FILE_ATTRIBUTE_DATA data {};
        // Unlike a directory listing, this takes "*" and "?" as they are, so no pattern can match another file.
        if (!GetFileAttributesExW(reinterpret_cast<const wchar_t*>(path.utf16()), GetFileExInfoStandard, &data)) {
            // The three listed errors give a definite no; others, such as a denied access, give
            // the default facts.
            switch (GetLastError()) {
            case ERROR_FILE_NOT_FOUND:
            case ERROR_PATH_NOT_FOUND:
            case ERROR_INVALID_NAME:
                return {false, std::nullopt};
            default:
                return {};
            }
        }
        const DWORD notNormal = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
        // Widened before the shift, as a 32-bit DWORD cannot be shifted by 32: high 1 and low 5
        // give 4294967301.
        const qint64 length = (qint64(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        return {(data.dwFileAttributes & notNormal) == 0, length};
    }
};

} // namespace

const FileQuery& SystemFileQuery()
{
    static const WindowsFileQuery query;
    return query;
}

} // namespace platform
