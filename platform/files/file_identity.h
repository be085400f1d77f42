#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace platform {

// What tells one file from another while both are there: the device (the volume's serial number on
// Windows) and the file's number on it (inode, file index), with its size, so that a file put in its place
// or grown since is another.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file that opening path reaches, links followed; nothing when there is none or it
// cannot be looked at. Nothing is read.
std::optional<FileIdentity> IdentityOf(const QString& path);

} // namespace platform
