#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QUrl;

namespace platform {

// A file name as the program's text, and whether that text is exact: whether it gives back the name
// the system holds. A POSIX name is bytes, and bytes that are not UTF-8 decode to U+FFFD (or lose a
// leading byte order mark), so the text names another file or none. Windows names are UTF-16, as the
// program's text is, and are always exact.
struct NameText {
    QString text;
    bool exact = true;
};

// The text of a POSIX name given in its bytes, through the program's own conversion
// (QFile::decodeName); exact when QFile::encodeName gives those bytes back.
NameText NameFromBytes(const QByteArray& bytes);

// The names of argc arguments from their bytes, as POSIX gives them; needs no QCoreApplication, so it
// serves before one exists.
QList<NameText> NamesFromBytes(int argc, char** argv);

// A folder's entries, by the bytes of the folder's path; nothing when it cannot be read.
using FolderEntries = std::function<std::optional<QList<QByteArray>>(const QByteArray& folder)>;

// Whether an absolute POSIX path, decoded by Qt from the bytes of the names on disc, names one thing
// only. Each name on it that holds U+FFFD is looked up among its folder's entries: it is exact when
// no entry but its own bytes decodes to it. A name that no entry gives is left to whoever opens it.
// A folder that cannot be read gives false.
bool DecodedPathIsExact(const QString& path, const FolderEntries& entriesOf);

// The arguments of the program once QApplication has taken its own out of argc and argv: from the
// bytes of argv on POSIX (QCoreApplication::arguments() has decoded them already), from Qt's
// arguments on Windows.
QList<NameText> ArgumentNames(int argc, char** argv);

// The local file of a file URL, exact when the bytes its percent-encoding carries (POSIX) survive
// QUrl's decoding of them.
NameText LocalFileName(const QUrl& url);

// Whether a path as Qt's own file dialog gives it names one thing only (DecodedPathIsExact, with the
// folders read from disc). Its ".." are left to the system, which takes each as the parent of the folder
// that the path has reached, through links.
bool PathIsExactOnDisc(const QString& path);

// A chosen path as the system opens it, or why it names no file that can be opened.
struct OpenedPath {
    // Absolute, with its folders as the system finds them; inexact when that name is not UTF-8 text.
    NameText path;
    // In the program's words; path is empty when this is not.
    QString whyNone;
};

// The absolute path of the file that opening path reaches. On POSIX its folders are resolved on their
// bytes as open() resolves them (links followed, each ".." the parent of the folder reached), relative
// to the working folder's own bytes, and the file's own name is kept, a link too; a folder that cannot be
// resolved is kept as given, for whoever opens the file to report. On Windows, where the system takes
// ".." as text, the path is made full as the system makes it. A NUL in the path, a working folder that
// cannot be named and a path beyond the system's length give whyNone.
OpenedPath PathAsOpened(const QString& path);

} // namespace platform
