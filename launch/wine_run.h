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
    // NAME=VALUE over the program's own environment: the prefix, wine's debug channels, and the locale
    // where the inherited one is not UTF-8.
    QStringList environment;
    // The ANSI code page that wine gives Windows programs in that locale.
    int ansiCodePage = 1252;
    // The image's path in the form that a Windows program opens as that very file, or why there is none.
    std::variant<QString, WinePathRefusal> imageForm;
};

// The run, from wine's side of the system and the locale the program inherits.
WineRun PlanWineRun(const WineFacts& wine, const platform::InheritedLocale& inheritedLocale);

// What the helper is asked, run as the tool will be: the short form of path, what that opens, and
// whether path itself comes through the ANSI code page.
struct ShortFormQuestion {
    QString wine;
    QString helper;
    QStringList environment;
    QString path;
};

// Why the helper cannot be asked, in words for the person who chose the image.
struct HelperRefusal {
    QString reason;
};

// Whether the helper is to be asked about the image for a tool that reads its command line as kind: not
// for a wide tool, nor for a path in ASCII shorter than AnsiPathLimit, nor for one on none of wine's
// drives (no short names there). Wine alone knows what its code page keeps of any other letter. The
// helper's own path is held to what the tool's is, before it runs.
std::variant<std::monostate, ShortFormQuestion, HelperRefusal> ShortFormQuestionOf(const WineRun& run,
                                                                                  const WineFacts& wine,
                                                                                  CommandLineKind kind);

} // namespace launch
