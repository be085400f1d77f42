/*
 * Finds the first entry of a path that another account could change, and words its owner and mode
 * for the user.
 */
#include "launch/other_accounts.h"

#include <QCoreApplication>

namespace launch {

std::optional<platform::PathOwner> ChangeableByOthers(const QList<platform::PathOwner>& owners, unsigned account)
{
    constexpr unsigned root = 0;
    constexpr unsigned groupOrOthersWrite = 0022;
    constexpr unsigned sticky = 01000;
    for (qsizetype i = 0; i < owners.size(); ++i) {
        const platform::PathOwner& entry = owners[i];
        if (entry.owner != account && entry.owner != root)
            return entry;
        // A /tmp of root with mode 01777 passes as a folder above, but is returned as the first
        // entry; 0775 without the sticky bit is returned at either place.
        if ((entry.mode & groupOrOthersWrite) != 0 && (i == 0 || (entry.mode & sticky) == 0))
            return entry;
    }
    // An empty list ends here too.
    return std::nullopt;
}

QString OwnerAndMode(const platform::PathOwner& entry)
{
    return QCoreApplication::translate("Launch", "owned by %1, mode %2")
        .arg(platform::AccountName(entry.owner), QStringLiteral("0") + QString::number(entry.mode & 07777, 8));
}

} // namespace launch
