#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace platform {

// Wine as the system has it. Each path is empty where there is none.
struct WineInstallation {
    // "wine" on PATH: Debian's script that runs one of the loaders below, or a wine of another make.
    QString commandOnPath;
    // Debian's loaders, from the packages wine64 and wine32 (of architecture i386).
    QString loader64;
    QString loader32;
    bool arm64Computer = false;
};

WineInstallation FindWineInstallation();

// What wine takes its prefix from: $WINEPREFIX, $HOME, and the home folder of the password database;
// and $WINEDEBUG, where the user set it (even to nothing).
struct WineSettings {
    QString prefixVariable;
    QString homeVariable;
    QString accountHome;
    std::optional<QString> debugVariable;
};

WineSettings ReadWineSettings();

// An entry of a prefix's dosdevices folder: its name ("c:", "z:", "c::") and the folder it leads to
// (absolute, links resolved), empty when it leads to no folder.
struct DosDevice {
    QString name;
    QString folder;

    friend bool operator==(const DosDevice&, const DosDevice&) = default;
};

enum class PathKind { Missing, Folder, Other };

// What there is at path, links followed.
PathKind KindOf(const QString& path);

// The entries of prefix's dosdevices folder; nothing when the folder does not exist (yet).
std::optional<QList<DosDevice>> ReadDosDevices(const QString& prefix);

// An absolute path with its folders' links resolved, as wine's drives are; its own name stays.
QString WithFoldersResolved(const QString& path);

// The locale that a started program inherits: the first of LC_ALL, LC_CTYPE and LANG that is set, and
// the character set that the C library takes for it there ("ANSI_X3.4-1968" where that locale is not
// installed, whatever its name says).
struct InheritedLocale {
    QByteArray name;
    QByteArray codeset;
};

InheritedLocale ReadInheritedLocale();

} // namespace platform
