#pragma once

#include "platform/failure.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <variant>

namespace platform {

// What the POSIX and the Windows reader share.

// The words of a refused or failed read, the same on every system.
Failure CannotRead(const QString& path, const QString& reason);

QString RefusalOfSize(qint64 size, qint64 limit);

// One read of at most size bytes into buffer: how many it read (0 at the end), or why it failed.
using ReadChunk = std::function<std::variant<qint64, QString>(char* buffer, qint64 size)>;

// The rest of an open file that held expectedSize bytes when it was looked at, read to its end; a
// file that has grown beyond limit since is refused.
std::variant<QByteArray, Failure> ReadToEnd(const QString& path, qint64 expectedSize, qint64 limit,
                                            const ReadChunk& read);

// The first count bytes of an open file, or fewer when it ends before them.
std::variant<QByteArray, Failure> ReadStart(const QString& path, qint64 count, const ReadChunk& read);

} // namespace platform
