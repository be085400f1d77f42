#pragma once

#include "launch/windows_executable.h"
#include "platform/failure.h"
#include "platform/files/file_identity.h"
#include "platform/files/short_path.h"

#include <QString>

#include <optional>
#include <variant>

namespace launch {

// How the tool reads the image's path, as the system gave it at the click.
struct ToolPathReading {
    CommandLineKind commandLine = CommandLineKind::Ansi;
    // The ANSI code page that the tool runs under.
    int ansiCodePage = 1252;
    // The short form of the image's path, asked for only where the tool would not read the path itself.
    std::optional<platform::ShortPath> shortPath;
    // Under wine, the identity of the Unix file that the short form opens, where there is one, and the
    // question that shortPath answers.
    std::optional<platform::FileIdentity> shortFormOpens;
    std::optional<platform::ShortPathQuestion> question;
};

// A program of the age of MAX_PATH reads paths of fewer characters than this.
inline constexpr qsizetype AnsiPathLimit = 260;

// Whether a tool that reads its command line in the ANSI code page would get another path than this
// one, or one too long for it: a letter outside the code page, or AnsiPathLimit characters or more.
bool NeedsShortForm(const QString& windowsPath, int codePage);

// What runs a Windows tool: wine, or Windows itself.
enum class ToolHost { Wine, Windows };

// The form of the image's Windows path that the tool reads as the very file: the path itself for a wide
// tool, and for an ANSI one that gets it whole (under wine: an ASCII path, or one that the helper found
// kept by the code page); else its short form where that is ASCII, shorter than the limit and opens the
// very file. Otherwise why the tool cannot be started on imagePath, with the letters
// that it cannot read and what to do; on Windows, that includes turning short names on.
std::variant<QString, platform::Failure> PathTheToolReads(const QString& imagePath, const QString& windowsPath,
                                                          const ToolPathReading& reading, ToolHost host);

// Whether an ANSI tool reads this short form as the very file: ASCII, shorter than the limit, and opening
// the file that the long path does.
bool IsReadableShortForm(const platform::ShortPath& shortPath);

// Wine's form of a path that lies on none of its drives, where names have no short form.
inline const QString WineUnixPathPrefix = QStringLiteral("\\\\?\\unix\\");

} // namespace launch
