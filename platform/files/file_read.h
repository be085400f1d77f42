#pragma once

#include "platform/failure.h"
#include "platform/files/file_identity.h"
#include "platform/files/file_query.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <variant>

namespace platform {

// The whole file at path as bytes, opened for reading only and closed again before this returns.
// Only a regular file of at most limit bytes is read: a folder, a pipe or a device is refused without
// waiting on it, and a larger file is refused with its size. On failure, the file by its native path
// and the reason.
std::variant<QByteArray, Failure> ReadWholeFile(const QString& path, qint64 limit);

// The first count bytes of the file at path, or all of a shorter one, with the same care: only a regular
// file is opened, and nothing beyond count is read.
std::variant<QByteArray, Failure> ReadFileStart(const QString& path, qint64 count);

// A chosen file in one look: why the entry at path is no regular file (WhyNotARegularFile's words), or else
// its identity, what SystemFileQuery would tell of it, and its first count bytes as ReadFileStart reads them.
struct FileStartLook {
    QString whyNotRegular;
    std::optional<FileIdentity> identity;
    std::variant<QByteArray, Failure> start;
    EntryFacts facts;
};

FileStartLook LookAtFileStart(const QString& path, qint64 count);

} // namespace platform
