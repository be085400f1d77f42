#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace platform {

// Up to size bytes of a file from offset on; fewer at its end, none past it or when it cannot be read.
using FileBytes = std::function<QByteArray(qint64 offset, qint64 size)>;

// What the system says of a file that is to be started as a program.
struct ProgramFile {
    // Why it cannot be started at all, in the error number a start would meet: missing or out of
    // reach, a folder, or no regular file (a FIFO or a device, whose first bytes could keep a reader
    // waiting for ever). 0 for a regular file.
    int error = 0;
    // Whether that error says that nothing of that name is there, or that a folder on its way is not.
    bool missing = false;
    // Where a link of that name leads when it leads to nothing (or through a file): it is there, so it
    // is not missing. Empty for anything else.
    QString danglingLinkTarget;
    // Its contents, read as they are asked for; nothing for a file that is not regular.
    FileBytes bytes = [](qint64, qint64) { return QByteArray(); };
};

// Looks at the file at path, links followed; nothing is executed.
ProgramFile LookAtProgramFile(const QString& path);

} // namespace platform
