#pragma once

#include "platform/files/native_name.h"
#include "platform/standard_descriptors.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QMimeData;

// What the command line asks for.
struct CommandLine {
    enum Action { Run, Help, Version, Refuse };
    Action action = Run;
    // Run: the image named (the first of several), or an empty text.
    platform::NameText image;
    // Help, Version: the text for the standard output; Refuse: the one for the error output.
    QString message;
    // Help, Version, Refuse: the program ends with it before any window.
    int exitStatus = 0;
};

// Reads the program's arguments (its own name first, Qt's options taken out): -h/--help (on Windows /? as
// well), -v/--version, and an image; a name that begins with "-" is taken as one after "--". An unknown
// option is refused.
CommandLine ReadCommandLine(const QList<platform::NameText>& arguments);

// Writes a command line's message to the standard output (help, version) or error (refusal); its exit
// status, or 1 where the answer could not be written (to an output the program was started without, or a
// pipe that nobody reads), which is said on the error output.
int Answer(const CommandLine& line, const platform::ClosedAtStart& closed);

// How many of the arguments QApplication is given. It takes Qt's own options (-reverse, -style …) out of
// argv wherever they stand, so on POSIX it is shown none from "--" on. On Windows it reads the whole command
// line itself whatever it is given, and a shortened argv would cost the names their letters outside the ANSI
// code page, so there it gets all.
int ArgumentsForQt(int argc, char** argv);

// The URLs of a text/uri-list (RFC 2483), in their order: one a line (CRLF or LF), the blanks around it
// dropped, lines that begin with "#" (comments) and blank lines skipped.
QStringList UriListUrls(const QByteArray& list);

// The local file that one dropped URL names, or nothing. It is taken only where it is a valid URL (QUrl's
// strict reading) of the scheme "file", with neither query nor fragment, no user and no port, the host
// empty or "localhost" (in any case), no encoded "/" in its path (on Windows no encoded "\" either), and
// its path, once its dot segments are removed as a URL removes them, a full local path: from the root
// on POSIX, not "//"; a drive's full path "/C:/…" on Windows, so never another machine's (UNC) file. The
// name holds no NUL.
std::optional<platform::NameText> LocalFileOfDroppedUrl(const QString& text);

// The image of a drop: its first URL (from its text/uri-list), when LocalFileOfDroppedUrl takes it, or an
// empty text.
platform::NameText ImageFromDrop(const QMimeData& data);
