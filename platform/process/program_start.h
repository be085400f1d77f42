#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <QString>
#include <QStringList>

#include <functional>
#include <variant>
#include <vector>

namespace platform {

// Windows starts a Windows program itself, in a console of its own; elsewhere wine runs it.
#ifdef Q_OS_WIN
inline constexpr bool StartsWindowsProgramsItself = true;
#else
inline constexpr bool StartsWindowsProgramsItself = false;
#endif

// How a started program ended: its exit status, or the signal that ended it.
struct ProgramEnd {
    bool signalled = false;
    int code = 0;
};

// A program to start: its words, the program's absolute path first; on Windows the one command-line
// text it gets instead; and variables (NAME=VALUE) set over the program's own environment.
struct ProgramCommand {
    QStringList words;
    QString windowsCommandLine;
    QStringList environment;
    // The title of the new console on Windows from its first moment, before the program can set one.
    QString consoleTitle;
};

// Once a watched program has ended: how, whether the marker file was gone by then, and the last bytes
// it wrote to its error output.
using ProgramEnded = std::function<void(ProgramEnd end, bool markerGone, const QByteArray& lastErrors)>;

// How a started program is watched (POSIX): the file that it removes as a sign that it began, if any;
// whether what it writes to its error output goes on to the program's own, beside the last bytes kept
// of it; and what is called once it has ended. Without ended nothing is watched. On every system, gone
// is called from the event loop once the started program has ended, however it ended.
struct ProgramWatch {
    QString marker;
    bool passErrorsOn = false;
    ProgramEnded ended;
    std::function<void()> gone;
};

// Starts the program on its own, never through a shell nor a PATH search, and returns at once without
// holding it: on Windows in a new console in a normal window; elsewhere in a process group of its own,
// with no input and the program's outputs. A watched program's error output is a pipe that the event
// loop reads, and ended is called from the event loop once it has ended; the marker file is removed
// then, whatever became of it, or at the application's end if that comes first.
// Answers 0, or the system's error number of the failed start.
int StartProgram(const ProgramCommand& command, ProgramWatch watch = {});

// Words as exec takes them: each in the system's encoding of names, and the null-ended array of
// pointers to them. POSIX only.
class NativeWords {
public:
    explicit NativeWords(const QStringList& words);
    NativeWords(const NativeWords&) = delete;
    NativeWords& operator=(const NativeWords&) = delete;
    char** data() { return m_pointers.data(); }

private:
    std::vector<QByteArray> m_words;
    std::vector<char*> m_pointers;
};

// Why no start marker could be made: the folder it was to be made in, and the system's error number;
// 0 when that folder is not the user's own (a link, or another user's).
struct StartMarkerError {
    QString folder;
    int error = 0;
};

// A new empty file for a started program to remove as a sign that it began, in a folder that only the
// user can write (POSIX; on Windows none is needed, and the answer is empty); or why none could be made.
std::variant<QString, StartMarkerError> MakeStartMarker();

void RemoveStartMarker(const QString& marker);

} // namespace platform
