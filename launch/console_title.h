#pragma once

#include <QString>

namespace launch {

// The title of the console that runs the tool: "velmor13f.exe – disc.iso". It holds printable text
// only, so that no image name reaches the terminal as a control sequence: a tab or line break becomes
// a blank, any other control or format character U+FFFD, a run of blanks one blank, and a name longer
// than ConsoleTitleNameLength characters is cut, with "…" at its end.
QString ConsoleTitle(const QString& toolName, const QString& imageName);

// The title with a word joiner (U+2060), which shows as nothing, after each %: a terminal that reads %w,
// %# and the like in it as its own sequences shows it as it is then.
QString TitleWithPercentSignsKept(const QString& title);

// Which system's separators a path has: a slash, or on Windows a slash or a backslash.
enum class PathSeparators { Posix, Windows };

// The last part of a path: after its last separator.
QString FileNameOf(const QString& path, PathSeparators separators);

inline constexpr qsizetype ConsoleTitleNameLength = 80;

} // namespace launch
