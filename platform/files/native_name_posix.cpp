#include "platform/files/native_name.h"

#include "platform/files/native_name_shared.h"
#include "platform/text/system_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUrl>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <unistd.h>

namespace platform {

namespace {

std::optional<QList<QByteArray>> EntriesOf(const QByteArray& folder)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return std::nullopt;
    QList<QByteArray> entries;
    while (const dirent* entry = ::readdir(dir))
        entries << QByteArray(entry->d_name);
    ::closedir(dir);
    return entries;
}

// The physical path of a folder given by its bytes, relative to the working folder; empty when it cannot
// be resolved.
QByteArray RealFolder(const QByteArray& folder)
{
    char* real = ::realpath(folder.constData(), nullptr);
    if (!real)
        return {};
    const QByteArray bytes(real);
    std::free(real);
    return bytes;
}

// The working folder's own bytes, of any depth; empty, with errno set, when it cannot be named.
QByteArray WorkingFolder()
{
    char* cwd = ::getcwd(nullptr, 0);
    if (!cwd)
        return {};
    const QByteArray bytes(cwd);
    std::free(cwd);
    return bytes;
}

} // namespace

QList<NameText> ArgumentNames(int argc, char** argv)
{
    return NamesFromBytes(argc, argv);
}

NameText LocalFileName(const QUrl& url)
{
    // A file URL carries the name's own bytes, percent-encoded; toLocalFile() decodes them as UTF-8.
    const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return {url.toLocalFile(), NameFromBytes(bytes).exact};
}

bool PathIsExactOnDisc(const QString& path)
{
    // Not QFileInfo::absoluteFilePath(): it takes out ".." as text, and each folder is read as the system finds it.
    return DecodedPathIsExact(QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path, EntriesOf);
}

OpenedPath SystemPathAsOpened(const QString& path)
{
    if (path.isEmpty())
        return {{}, SystemErrorText(ENOENT)};
    QByteArray given = QFile::encodeName(path);
    // A trailing slash asks for a folder: it stays, so that the system refuses a file named so.
    QByteArray trailingSlash;
    while (given.size() > 1 && given.endsWith('/')) {
        given.chop(1);
        trailingSlash = "/";
    }
    const qsizetype slash = given.lastIndexOf('/');
    QByteArray ownName = given.mid(slash + 1);
    QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : given.left(slash);
    // "." and ".." are no names of a file's own: they are resolved as folders are.
    if (ownName == "." || ownName == "..") {
        folder = given;
        ownName.clear();
    }

    QByteArray absolute = RealFolder(folder);
    if (!absolute.isEmpty()) {
        if (!ownName.isEmpty())
            absolute += (absolute.endsWith('/') ? "" : "/") + ownName;
    } else if (given.startsWith('/')) {
        absolute = given;
    } else {
        const QByteArray working = WorkingFolder();
        if (working.isEmpty()) {
            const QString why = SystemErrorText(errno);
            return {{}, QCoreApplication::translate("Files", "Its path is relative, and the working folder it starts "
                                                             "from cannot be named (%1). Give the file's full path.")
                            .arg(why)};
        }
        absolute = working + '/' + given;
    }
    absolute += trailingSlash;
    // glibc resolves a working folder of any depth, but no file opens by a path of PATH_MAX bytes or more.
    if (absolute.size() >= PATH_MAX)
        return {{}, QCoreApplication::translate("Files", "Its full path is %1 bytes long (a relative path counts the "
                                                         "working folder's too), and the system opens no file by a "
                                                         "path of %2 bytes or more. Move the file to a folder with a "
                                                         "shorter path, then open it again.")
                        .arg(absolute.size())
                        .arg(PATH_MAX)};
    return {NameFromBytes(absolute), {}};
}

} // namespace platform
