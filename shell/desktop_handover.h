#pragma once

#include "platform/files/native_name.h"
#include "platform/standard_descriptors.h"

#include <QList>
#include <QString>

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

// The image of a drop: the first of the dropped items when it is a local file (a file URL of no host or of
// "localhost", whose name holds no NUL), or an empty text.
platform::NameText ImageFromDrop(const QMimeData& data);
