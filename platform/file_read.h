#pragma once

#include "platform/failure.h"

#include <QByteArray>
#include <QString>

#include <variant>

namespace platform {

// The whole file at path as bytes, opened for reading only and closed again before this returns.
// On failure, the file by its native path and the system's reason.
std::variant<QByteArray, Failure> ReadWholeFile(const QString& path);

} // namespace platform
