/*
 * Finds the prefix folder and turns the links in its dosdevices folder into drive letters with
 * resolved folders, reading the disk anew at each call.
 */
#include "platform/process/wine_drives_posix.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

QString WinePrefix()
{
    // A variable that is set but empty counts as unset.
    if (const QString prefix = qEnvironmentVariable("WINEPREFIX"); !prefix.isEmpty())
        return prefix;
    return QDir::homePath() + QStringLiteral("/.wine");
}

QList<WineDrive> WineDrives(const QString& prefix)
{
    const QDir dosdevices(prefix + QStringLiteral("/dosdevices"));
    if (!dosdevices.exists())
        return {{u'Z', QStringLiteral("/")}};
    QList<WineDrive> drives;
    // "c:" is a drive; "c::" is the raw device behind it.
    for (const QFileInfo& entry : dosdevices.entryInfoList({QStringLiteral("?:")}, QDir::AllEntries | QDir::System)) {
        const QChar letter = entry.fileName().front();
        const QString folder = entry.canonicalFilePath();
        // The pattern also matches names such as "1:", and a dangling link resolves to an empty
        // path; both are dropped.
        if (letter.isLetter() && letter.unicode() < 0x80 && !folder.isEmpty() && QFileInfo(folder).isDir())
            drives.append({letter.toUpper(), folder});
    }
    return drives;
}

} // namespace platform
