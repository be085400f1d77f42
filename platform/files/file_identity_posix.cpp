/*
 * Fills the identity from a single stat() call, without opening the file.
 */
#include "platform/files/file_identity.h"

#include <QFile>

#include <sys/stat.h>

namespace platform {

std::optional<FileIdentity> IdentityOf(const QString& path)
{
    struct stat st {};
    // A null character would end the C string early, and stat() would look at a shorter path.
    if (path.contains(QChar::Null) || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileIdentity {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size)};
}

} // namespace platform
