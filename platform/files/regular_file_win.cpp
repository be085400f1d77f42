/*
 * Judges a path from its attributes alone, with the system's own words for a failed lookup or a
 * folder.
 */
#include "platform/files/regular_file.h"

#include "platform/text/system_error.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <windows.h>

namespace platform {

QString WhyNotARegularFile(const QString& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data {};
    if (!GetFileAttributesExW(reinterpret_cast<const wchar_t*>(path.utf16()), GetFileExInfoStandard, &data))
        return SystemErrorText(int(GetLastError()), QFileInfo(path).fileName());
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return SystemErrorText(ERROR_DIRECTORY);
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE)
        return QCoreApplication::translate("Files", "It is a device, not a regular file.");
    // A pass here is provisional: OpenRegularFile in the Windows reader checks the type of the
    // opened handle again.
    return {};
}

} // namespace platform
