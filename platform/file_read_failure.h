#pragma once

#include "platform/failure.h"

#include <QDir>
#include <QString>
#include <QtGlobal>

namespace platform {

// The words of a refused or failed read, the same on every system.
inline Failure CannotRead(const QString& path, const QString& reason)
{
    return {QStringLiteral("The file cannot be read:\n%1").arg(QDir::toNativeSeparators(path)), reason};
}

inline QString RefusalOfSize(qint64 size, qint64 limit)
{
    return QStringLiteral("It holds %1 bytes; files of more than %2 bytes are not read.").arg(size).arg(limit);
}

} // namespace platform
