#include "platform/files/path_owners.h"

#include <QFile>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::optional<QList<PathOwner>> OwnersUpToRoot(const QString& path)
{
    if (!path.startsWith(u'/') || path.contains(QChar::Null))
        return std::nullopt;
    QList<PathOwner> owners;
    QString at = path;
    while (true) {
        struct stat st {};
        if (::stat(QFile::encodeName(at).constData(), &st) != 0)
            return std::nullopt;
        owners.append({at, unsigned(st.st_uid), unsigned(st.st_mode & 07777)});
        if (at == u"/")
            return owners;
        const qsizetype slash = at.lastIndexOf(u'/');
        at = slash == 0 ? QStringLiteral("/") : at.left(slash);
    }
}

unsigned CurrentAccount()
{
    return unsigned(::geteuid());
}

QString AccountName(unsigned account)
{
    if (const passwd* entry = ::getpwuid(uid_t(account)))
        return QFile::decodeName(entry->pw_name);
    return QString::number(account);
}

} // namespace platform
