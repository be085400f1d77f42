#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace platform {

// Who owns a file or folder, and its mode bits, as the system gave them.
struct PathOwner {
    QString path;
    unsigned owner = 0;
    unsigned mode = 0;

    friend bool operator==(const PathOwner&, const PathOwner&) = default;
};

// The owner and mode of path and of each folder above it up to the root, in that order, links
// followed; nothing when one of them cannot be looked at. Windows keeps no such bits: nothing there.
std::optional<QList<PathOwner>> OwnersUpToRoot(const QString& path);

// The account this program runs as.
unsigned CurrentAccount();

// The name of an account, or its number where it has none.
QString AccountName(unsigned account);

} // namespace platform
