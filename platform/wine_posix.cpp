#include "platform/wine_posix.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

QString FindWine()
{
    // The tool itself is never looked for on PATH; wine is a program of the user's system.
    if (QString wine = QStandardPaths::findExecutable(QStringLiteral("wine")); !wine.isEmpty())
        return wine;
    const QFileInfo debian(QStringLiteral("/usr/lib/wine/wine64"));
    return debian.isFile() && debian.isExecutable() ? debian.filePath() : QString();
}

QString WineDrivePath(const QString& unixPath)
{
    if (!unixPath.startsWith(u'/'))
        return unixPath;
    QString path = QStringLiteral("Z:") + unixPath;
    path.replace(u'/', u'\\');
    return path;
}

} // namespace platform
