#include "platform/files/native_name.h"

#include "platform/files/native_name_shared.h"

#include <QCoreApplication>
#include <QFile>

namespace platform {

NameText NameFromBytes(const QByteArray& bytes)
{
    const QString text = QFile::decodeName(bytes);
    return {text, QFile::encodeName(text) == bytes};
}

QList<NameText> NamesFromBytes(int argc, char** argv)
{
    QList<NameText> names;
    for (int i = 0; i < argc; ++i)
        names << NameFromBytes(QByteArray(argv[i]));
    return names;
}

bool DecodedPathIsExact(const QString& path, const FolderEntries& entriesOf)
{
    QByteArray folder("/");
    for (const QString& name : path.split(u'/', Qt::SkipEmptyParts)) {
        const QByteArray own = QFile::encodeName(name);
        // Only bytes that are not UTF-8 decode to U+FFFD; any other text has its bytes alone.
        if (name.contains(QChar::ReplacementCharacter)) {
            const std::optional<QList<QByteArray>> entries = entriesOf(folder);
            if (!entries)
                return false;
            // Decoded whole, as Qt decodes a path, so that a byte order mark at an entry's start stays.
            const QString wanted = QFile::decodeName(folder + own);
            for (const QByteArray& entry : *entries)
                if (entry != own && QFile::decodeName(folder + entry) == wanted)
                    return false;
        }
        folder += own + '/';
    }
    return true;
}

OpenedPath PathAsOpened(const QString& path)
{
    // The system reads a name up to its first NUL, and would open the file that the part before it names.
    if (path.contains(QChar::Null))
        return {{}, QCoreApplication::translate("Files", "Its name holds a NUL character, which no file name can hold, "
                                                         "so it names no file.")};
    return SystemPathAsOpened(path);
}

} // namespace platform
