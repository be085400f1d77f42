#pragma once

#include "platform/failure.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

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

} // namespace platform
