/*
 * Reads a file's start or whole through one path: look at the entry, open it, check the open
 * handle, then pass a ReadChunk over that handle to the shared loops. OpenRegularFile hands an
 * open handle to its caller, which wraps it in a Handle so that every return closes it. Failures
 * travel back as values, worded by CannotRead.
 */
#include "platform/files/file_read.h"

#include "platform/files/file_read_shared.h"
#include "platform/files/regular_file.h"
#include "platform/text/system_error.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <windows.h>

#include <utility>

namespace platform {
namespace {

using platform::CannotRead;

// The using-declaration above keeps the shared CannotRead visible, which this overload would
// otherwise hide; the call below reaches it by its QString reason.
Failure CannotRead(const QString& path, DWORD error)
{
    return CannotRead(path, SystemErrorText(int(error), QFileInfo(path).fileName()));
}

// Why a handle of this type is not read; empty for a file on disk.
QString RefusalOfType(DWORD type)
{
    switch (type) {
    case FILE_TYPE_DISK:
        return {};
    case FILE_TYPE_PIPE:
        return QCoreApplication::translate("Files", "It is a pipe, not a regular file.");
    case FILE_TYPE_CHAR:
        return QCoreApplication::translate("Files", "It is a character device, not a regular file.");
    default:
        return QCoreApplication::translate("Files", "It is not a regular file.");
    }
}

class Handle {
public:
    explicit Handle(HANDLE handle)
        : m_handle(handle)
    {
    }
    ~Handle()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return m_handle; }
    // Leaves INVALID_HANDLE_VALUE behind, so the destructor closes nothing and the receiver must
    // close the handle.
    HANDLE release() { return std::exchange(m_handle, INVALID_HANDLE_VALUE); }

private:
    HANDLE m_handle;
};

// The file at path opened for reading, once it is known to be a file on disk, with its size then.
struct OpenedFile {
    HANDLE handle;
    qint64 size;
};

std::variant<OpenedFile, Failure> OpenRegularFile(const QString& path)
{
    // A look before opening, so that no device is opened at all; the type of the open handle is the
    // check that holds, should the entry change in between: reading a pipe or a device would wait.
    if (const QString refusal = WhyNotARegularFile(path); !refusal.isEmpty())
        return CannotRead(path, refusal);
    // Sharing writes lets a file open even while another program holds it open for writing.
    Handle file(CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE)
        return CannotRead(path, GetLastError());
    // FILE_TYPE_UNKNOWN is both a valid answer and the sign of a failure; only the last error
    // tells them apart, so an older error must not linger.
    SetLastError(NO_ERROR);
    const DWORD type = GetFileType(file.get());
    if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR)
        return CannotRead(path, GetLastError());
    if (const QString refusal = RefusalOfType(type); !refusal.isEmpty())
        return CannotRead(path, refusal);
    BY_HANDLE_FILE_INFORMATION info {};
    if (!GetFileInformationByHandle(file.get(), &info))
        return CannotRead(path, GetLastError());
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return CannotRead(path, DWORD(ERROR_DIRECTORY));
    // The size comes in two 32-bit halves: high 1 and low 5 give 4294967301 bytes.
    return OpenedFile {file.release(), (qint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow};
}

ReadChunk ReaderOf(HANDLE file, const QString& path)
{
    // The handle is borrowed, so the reader must not outlive the Handle that owns it. At the
    // file's end ReadFile succeeds with a count of 0, which is ReadChunk's sign of the end.
    return [file, path](char* buffer, qint64 wanted) -> std::variant<qint64, QString> {
        DWORD count = 0;
        if (!ReadFile(file, buffer, DWORD(wanted), &count, nullptr))
            return SystemErrorText(int(GetLastError()), QFileInfo(path).fileName());
        return qint64(count);
    };
}

} // namespace

std::variant<QByteArray, Failure> ReadWholeFile(const QString& path, qint64 limit)
{
    const auto opened = OpenRegularFile(path);
    if (const auto* failure = std::get_if<Failure>(&opened))
        return *failure;
    const OpenedFile file = std::get<OpenedFile>(opened);
    // Owned before the size is checked, so that a refusal closes it too; a file of exactly limit
    // bytes passes.
    const Handle handle(file.handle);
    if (file.size > limit)
        return CannotRead(path, RefusalOfSize(file.size, limit));
    return ReadToEnd(path, file.size, limit, ReaderOf(handle.get(), path));
}

std::variant<QByteArray, Failure> ReadFileStart(const QString& path, qint64 count)
{
    const auto opened = OpenRegularFile(path);
    if (const auto* failure = std::get_if<Failure>(&opened))
        return *failure;
    const Handle handle(std::get<OpenedFile>(opened).handle);
    return ReadStart(path, count, ReaderOf(handle.get(), path));
}

FileStartLook LookAtFileStart(const QString& path, qint64 count)
{
    if (QString why = WhyNotARegularFile(path); !why.isEmpty())
        return {why, std::nullopt, Failure {}, {}};
    // A file that cannot be opened puts its Failure in start, and the identity and facts are still
    // given.
    return {{}, IdentityOf(path), ReadFileStart(path, count), SystemFileQuery().Examine(path)};
}

} // namespace platform
