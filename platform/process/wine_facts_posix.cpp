#include "platform/process/wine_facts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <clocale>
#include <langinfo.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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
    WineSettings settings {qEnvironmentVariable("WINEPREFIX"), qEnvironmentVariable("HOME"), {}, {}};
    if (qEnvironmentVariableIsSet("WINEDEBUG"))
        settings.debugVariable = qEnvironmentVariable("WINEDEBUG");
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir)
        settings.accountHome = QFile::decodeName(account->pw_dir);
    return settings;
}

PathKind KindOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return PathKind::Missing;
    return S_ISDIR(st.st_mode) ? PathKind::Folder : PathKind::Other;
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

InheritedLocale ReadInheritedLocale()
{
    InheritedLocale locale;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        if (locale.name = qgetenv(name); !locale.name.isEmpty())
            break;
    }
    // As a started program's setlocale(LC_ALL, "") takes it from the same variables; Qt has switched this
    // program's own LC_CTYPE to UTF-8 already, whatever they say.
    if (const locale_t taken = ::newlocale(LC_CTYPE_MASK, "", locale_t(nullptr))) {
        locale.codeset = ::nl_langinfo_l(CODESET, taken);
        ::freelocale(taken);
    } else {
        locale.codeset = "ANSI_X3.4-1968";
    }
    return locale;
}

} // namespace platform
