#include "platform/files/native_name.h"

#include <QFileInfo>
#include <QUrl>

#include <dirent.h>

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
    return DecodedPathIsExact(QFileInfo(path).absoluteFilePath(), EntriesOf);
}

} // namespace platform
