#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// A Windows path's short form, in which each name that has a short (8.3) name takes it, as the system
// answered.
struct ShortPath {
    // Empty when there is no answer.
    QString path;
    // Whether the short form opens the very file that the path does: the same volume and file index.
    bool sameFile = false;
    // Why there is no answer, in words for the person who chose the file; empty with one.
    QString failure;
};

// The short form of a Windows path, from GetShortPathNameW. Windows only: elsewhere there is none.
ShortPath ShortPathOf(const QString& windowsPath);

// The short form of a Windows path under wine: what the helper beside the program answers when the wine
// program runs it with these variables (NAME=VALUE) over the program's own environment, as it will run
// the tool, so in the same prefix with the same drives. POSIX only.
ShortPath ShortPathUnderWine(const QString& wine, const QString& helper, const QStringList& environment,
                             const QString& windowsPath);

// The helper that asks wine: a Windows program that prints GetShortPathNameW of its argument.
inline const QString ShortPathHelperName = QStringLiteral("velmor-shortname.exe");

} // namespace platform
