#include "platform/files/path_owners.h"

namespace platform {

// Windows guards files by access lists, which its own checks apply when the program opens them.
std::optional<QList<PathOwner>> OwnersUpToRoot(const QString&)
{
    return std::nullopt;
}

unsigned CurrentAccount()
{
    return 0;
}

QString AccountName(unsigned account)
{
    return QString::number(account);
}

} // namespace platform
