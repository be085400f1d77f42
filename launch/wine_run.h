#pragma once

#include "launch/console_command.h"
#include "launch/wine_path.h"

#include <QString>
#include <QStringList>

#include <variant>

namespace launch {

// How wine runs the Windows programs of a start: the tool, and before it the helper that answers for the
// image's path, which must see the same prefix, drives and locale as the tool will.
struct WineRun {
    // The program that runs them; empty where there is none.
    QString program;
    QString prefix;
    // The tool's WINEDEBUG: the user's, even empty, else every channel off.
    QString debugChannels;
    // The locale that wine gets as LC_ALL where the inherited one is not UTF-8; empty where wine takes the
    // inherited one.
    QByteArray locale;
    // The ANSI code page that wine gives Windows programs in that locale.
    int ansiCodePage = 1252;
    // The image's path in the form that a Windows program opens as that very file, or why there is none.
    std::variant<QString, WinePathRefusal> imageForm;
};

// The run, from wine's side of the system and the locale the program inherits.
WineRun PlanWineRun(const WineFacts& wine, const platform::InheritedLocale& inheritedLocale);

// NAME=VALUE over the program's own environment for a Windows program of the run: the prefix, these debug
// channels, and the locale.
QStringList EnvironmentOf(const WineRun& run, const QString& debugChannels);

// Why the helper cannot be asked, in words for the person who chose the image.
struct HelperRefusal {
    QString reason;
};

// What the helper is asked about the image, run as the tool will be (but with wine's debug channels off,
// whose lines are no answer): the short form, what that opens, and whether the path itself comes through
// the ANSI code page. It depends on the image's form, the prefix, the locale and the helper alone, so that
// an answer holds for as long as they stay. Nothing to ask for a tool that reads its command line wide,
// for a path in ASCII shorter than AnsiPathLimit, or for one on none of wine's drives (no short names
// there); wine alone knows what its code page keeps of any other letter. The helper's path is held to the
// tool's checks before it runs, or refused.
std::variant<std::monostate, platform::ShortPathQuestion, HelperRefusal>
ShortFormQuestionOf(const WineRun& run, const WineFacts& wine, CommandLineKind kind);

// What the helper is asked about the tool's own path (its Windows form), which wine writes quoted as the
// first word of the tool's command line: what an ANSI tool reads of it through the code page with best
// fit, which only wine knows. Nothing to ask for a wide tool, or for a path that the code page keeps.
std::variant<std::monostate, platform::ShortPathQuestion, HelperRefusal>
ToolWordQuestionOf(const WineRun& run, const WineFacts& wine, CommandLineKind kind, const QString& windowsToolPath);

} // namespace launch
