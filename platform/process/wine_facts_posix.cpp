#include "platform/process/wine_facts.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {
namespace {

QString IfExecutable(const QString& path)
{
    const QFileInfo file(path);
    return file.isFile() && file.isExecutable() ? path : QString();
}

} // namespace

WineInstallation FindWineInstallation()
{
    WineInstallation wine;
    // The tool itself is never looked for on PATH; wine is a program of the user's system.
    wine.commandOnPath = QStandardPaths::findExecutable(QStringLiteral("wine"));
    wine.loader64 = IfExecutable(QStringLiteral("/usr/lib/wine/wine64"));
    wine.loader32 = IfExecutable(QStringLiteral("/usr/lib/wine/wine"));
#ifdef Q_PROCESSOR_ARM_64
    wine.arm64Computer = true;
#endif
    return wine;
}

WineSettings ReadWineSettings()
{
    return {qEnvironmentVariable("WINEPREFIX"), QDir::homePath()};
}

std::optional<QList<DosDevice>> ReadDosDevices(const QString& prefix)
{
    const QDir dosdevices(prefix + QStringLiteral("/dosdevices"));
    if (!dosdevices.exists())
        return std::nullopt;
    QList<DosDevice> devices;
    for (const QFileInfo& entry : dosdevices.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString folder = entry.canonicalFilePath();
        devices.append({entry.fileName(), !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString()});
    }
    return devices;
}

QString WithFoldersResolved(const QString& path)
{
    if (!path.startsWith(u'/'))
        return path;
    const QFileInfo file(path);
    const QString folder = file.absoluteDir().canonicalPath();
    return folder.isEmpty() ? path : (folder == u"/" ? folder : folder + u'/') + file.fileName();
}

QByteArray InheritedLocale()
{
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        if (QByteArray locale = qgetenv(name); !locale.isEmpty())
            return locale;
    }
    return {};
}

} // namespace platform
