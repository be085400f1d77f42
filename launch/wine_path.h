#pragma once

#include "platform/process/wine_facts.h"

#include <QChar>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace launch {

// A drive of a wine prefix: its letter and the Unix folder it leads to (absolute, links resolved).
struct WineDrive {
    QChar letter;
    QString folder;
};

// The prefix that wine uses: $WINEPREFIX, else .wine in the home folder, which is $HOME where that is
// set and not empty, else the one of the password database.
QString WinePrefixOf(const platform::WineSettings& settings);

// The drives of a prefix, from the entries of its dosdevices folder as wine reads them: "c:" is a
// drive, "c::" the raw device behind it, and a name in capitals ("D:") is none of wine's. A prefix that does not exist yet is made by wine at its first start with drive Z:
// at "/" (and C: inside it, which then holds nothing).
QList<WineDrive> WineDrivesOf(const std::optional<QList<platform::DosDevice>>& dosdevices);

// Why a Unix path cannot reach a Windows program under wine as the very same file.
struct WinePathRefusal {
    QString reason;
};

// The form in which a Windows program under wine opens the file at the absolute Unix path:
// - "X:\dir\name" on the drive with the longest folder that holds it, when wine reads that form back
//   as the very same name;
// - "\\?\X:\dir\name" where the plain form is not exact: a name that is a DOS device (nul.iso, COM1)
//   or that ends in a dot or a blank, which the plain form opens as the device or without its end;
// - "\\?\unix\dir\name", which wine reads as the Unix path itself, where no drive leads there.
// The path's folders are to be given with their links resolved, as the drives' are, so that the drive
// form leads where the Unix path does. A name holding a character that Windows does not allow in file
// names (a backslash, which it reads as a separator, " * ? < > |, control characters), and a "." or
// ".." (which Windows folds away without looking at links), are refused. A path that is not absolute
// is given back as it is.
std::variant<QString, WinePathRefusal> WinePath(const QString& unixPath, const QList<WineDrive>& drives);

// Why wine cannot start the Windows program at the absolute Unix path as that very file: wine takes a
// program's path in the plain form only, so a name on it that Windows does not allow, that is a DOS
// device or that ends in a dot or a blank leads to another file or none. Nothing when it can.
std::optional<WinePathRefusal> WhyWineCannotRunFrom(const QString& unixPath);

} // namespace launch
