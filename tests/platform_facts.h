#pragma once

// Facts of the platform that the tests run on, each taken from that platform, never a POSIX fact for both.

#include <QFile>
#include <QString>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#endif

namespace facts {

#ifdef Q_OS_WIN
inline constexpr int FileNotFound = ERROR_FILE_NOT_FOUND;
inline constexpr int PathNotFound = ERROR_PATH_NOT_FOUND;
inline constexpr int IsAFolder = 336; // ERROR_DIRECTORY_NOT_SUPPORTED; older SDKs lack the name
// What a look at a file or a read says of a folder in its place.
inline constexpr int FolderReadAsAFile = ERROR_DIRECTORY;
inline constexpr int NotAProgram = ERROR_BAD_EXE_FORMAT;
inline constexpr int NotAnExecutable = ERROR_BAD_EXE_FORMAT;
// A folder that is not there, in the system's own form.
inline const QString MissingFolder = QStringLiteral("C:\\nowhere");
#else
inline constexpr int FileNotFound = ENOENT;
inline constexpr int PathNotFound = ENOENT;
inline constexpr int IsAFolder = EISDIR;
inline constexpr int FolderReadAsAFile = EISDIR;
inline constexpr int NotAProgram = EACCES; // a file without the execute permission
inline constexpr int NotAnExecutable = ENOEXEC;
inline const QString MissingFolder = QStringLiteral("/nowhere");
#endif

// A full path of the platform the tests run on, from a POSIX one: on drive C: on Windows.
inline QString FullPath(const QString& posixPath)
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:") + posixPath;
#else
    return posixPath;
#endif
}

// Makes a file that the system calls hidden, and gives its path: a dot file on POSIX, a file with the
// hidden attribute on Windows (where a leading dot means nothing).
inline QString MakeHiddenFile(const QString& folder, const QString& name, qint64 size)
{
#ifdef Q_OS_WIN
    const QString path = folder + u'/' + name;
#else
    const QString path = folder + QStringLiteral("/.") + name;
#endif
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
        return {};
    file.close();
#ifdef Q_OS_WIN
    if (!SetFileAttributesW(reinterpret_cast<const wchar_t*>(path.utf16()), FILE_ATTRIBUTE_HIDDEN))
        return {};
#endif
    return path;
}

} // namespace facts
