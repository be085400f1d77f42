#include "platform/process/wine_facts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <clocale>
#include <optional>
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
    // Any failure counts as Missing: a dangling link, but also a folder on the way that may not be
    // searched.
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
    // QDir::System is needed to list dangling links and links to devices.
    for (const QFileInfo& entry : dosdevices.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString folder = entry.canonicalFilePath();
        // An entry that leads to no folder keeps its place with an empty folder: "c::" linked to a
        // device gives {"c::", ""}.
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
    // With /link leading to /data, "/link/a.exe" becomes "/data/a.exe"; "/a.exe" gets no second
    // slash. Where the folder does not exist, the path comes back unchanged.
    return folder.isEmpty() ? path : (folder == u"/" ? folder : folder + u'/') + file.fileName();
}

InheritedLocale ReadInheritedLocale()
{
    // What the C library makes of the locale depends on these variables alone (LOCPATH names where the
    // locales lie), so its answer is kept for as long as they stay.
    struct Kept {
        QByteArrayList variables;
        QByteArray codeset;
    };
    static std::optional<Kept> kept;
    QByteArrayList variables;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG", "LOCPATH"})
        variables << qgetenv(name);
    InheritedLocale locale;
    for (qsizetype i = 0; i < 3 && locale.name.isEmpty(); ++i)
        locale.name = variables[i];
    if (kept && kept->variables == variables) {
        locale.codeset = kept->codeset;
        return locale;
    }
    // As a started program's setlocale(LC_ALL, "") takes it from the same variables; Qt has switched this
    // program's own LC_CTYPE to UTF-8 already, whatever they say.
    if (const locale_t taken = ::newlocale(LC_CTYPE_MASK, "", locale_t(nullptr))) {
        locale.codeset = ::nl_langinfo_l(CODESET, taken);
        ::freelocale(taken);
    } else {
        locale.codeset = "ANSI_X3.4-1968";
    }
    kept = Kept {variables, locale.codeset};
    return locale;
}

} // namespace platform
