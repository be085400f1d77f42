#pragma once

// Files and folders that the tests lay out, and the makers that a test row names for its setup.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaType>
#include <QString>

#include <functional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// Lays out whatever a row wants at path; false when it could not.
using MakeEntry = std::function<bool(const QString& path)>;

// A file of size bytes, sparse where the file system allows.
inline bool MakeFile(const QString& path, qint64 size = 0)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

inline bool MakeFileHolding(const QString& path, const QByteArray& bytes, bool executable)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    return !executable || file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

inline bool MakeFolder(const QString& path)
{
    return QDir().mkdir(path);
}

// Nothing at all: the row's entry is missing.
inline bool MakeNothing(const QString& path)
{
    return !QFileInfo::exists(path);
}

#ifdef Q_OS_UNIX
// With the permissions of a program, so that nothing but its kind can refuse it.
inline bool MakeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0755) == 0;
}

// A file or folder named by its bytes, which QString may not hold.
inline bool MakeNamedFile(const QByteArray& path, qint64 size)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const bool made = fd >= 0 && ::ftruncate(fd, off_t(size)) == 0;
    if (fd >= 0)
        ::close(fd);
    return made;
}

inline bool MakeNamedFolder(const QByteArray& path)
{
    return ::mkdir(path.constData(), 0700) == 0;
}

// A symbolic link, which the system follows (QFile::link makes a shortcut on Windows, which it does not).
inline bool MakeLink(const QString& target, const QString& path)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0;
}
#endif

// Two folders in root, each with an up.iso of its own size: c7/up.iso (3 bytes) and elsewhere/up.iso (7
// bytes), with the folders c7/plain and elsewhere/deep. On POSIX c7/deeplink is a link to elsewhere/deep, so
// that the system takes "c7/deeplink/../up.iso" to elsewhere/up.iso, where its text leads to c7/up.iso; and
// c7/uplink is a link to elsewhere/up.iso.
inline bool MakeLinkedFolders(const QString& root)
{
    const QDir dir(root);
    bool made = dir.mkpath(QStringLiteral("c7/plain")) && dir.mkpath(QStringLiteral("elsewhere/deep"))
        && MakeFile(dir.filePath(QStringLiteral("c7/up.iso")), 3)
        && MakeFile(dir.filePath(QStringLiteral("elsewhere/up.iso")), 7);
#ifdef Q_OS_UNIX
    made = made
        && MakeLink(dir.filePath(QStringLiteral("elsewhere/deep")), dir.filePath(QStringLiteral("c7/deeplink")))
        && MakeLink(dir.filePath(QStringLiteral("elsewhere/up.iso")), dir.filePath(QStringLiteral("c7/uplink")));
#endif
    return made;
}

Q_DECLARE_METATYPE(MakeEntry)
