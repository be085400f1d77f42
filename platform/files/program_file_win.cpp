/*
 * Judges a path by its attributes and, unless the lookup fails or finds a folder, offers its
 * contents through a function that reads on demand.
 */
#include "platform/files/program_file.h"

#include <QFile>

#include <memory>

#include <windows.h>

// Older SDKs and MinGW lack it.
#ifndef ERROR_DIRECTORY_NOT_SUPPORTED
#define ERROR_DIRECTORY_NOT_SUPPORTED 336L
#endif

namespace platform {

ProgramFile LookAtProgramFile(const QString& path)
{
    ProgramFile file;
    const DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t*>(path.utf16()));
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        file.error = int(GetLastError());
        file.missing = file.error == ERROR_FILE_NOT_FOUND || file.error == ERROR_PATH_NOT_FOUND;
        return file;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        file.error = ERROR_DIRECTORY_NOT_SUPPORTED;
        return file;
    }
    // Shared, because std::function needs a copyable target and QFile cannot be copied; the file
    // closes with the last copy.
    auto contents = std::make_shared<QFile>(path);
    if (contents->open(QIODevice::ReadOnly)) {
        // Copies share one file position, so each call seeks first.
        file.bytes = [contents](qint64 offset, qint64 size) {
            return contents->seek(offset) ? contents->read(size) : QByteArray();
        };
    }
    return file;
}

} // namespace platform
