#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace platform {

// What one look at a path tells. Each answer is empty when its query failed.
struct EntryFacts {
    // A normal entry: there, and neither a directory, hidden, nor a system file.
    std::optional<bool> isNormalEntry;
    // The true length in bytes.
    std::optional<qint64> length;
};

// The file-system queries that the image size needs; tests put odd answers in its place.
class FileQuery {
public:
    virtual ~FileQuery() = default;
    // The path is taken as it is, never as a pattern; the file's contents are not read.
    virtual EntryFacts Examine(const QString& path) const = 0;
};

const FileQuery& SystemFileQuery();

} // namespace platform
