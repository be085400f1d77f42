#include "ratio_reporter.h"

#include <cstdio>
#include <iostream>

namespace {

struct Pair {
    const char* a;
    const char* b;
    double goal;
    const char* goalText;
};

std::string Readable(double seconds)
{
    char text[32];
    if (seconds < 1e-6)
        std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
    else if (seconds < 1e-3)
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    else
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    return text;
}

} // namespace

void PrintRatios(const RatioReporter& reporter)
{
    const Pair pairs[] = {
        {"FileSize", "BareStat", 1.5, "within 1.5x"},
        {"StartWithImage", "StartWithImageBeforeHeader", 1.1, "within 1.1x"},
        // A choice in a shown window is tens of microseconds: the header's read (a look, an open, a read of
        // 0x440 bytes, a close, the title's decoding) adds a few, the panel's painting about as much again.
        {"ChooseImageInTheWindow", "ChooseImageInTheWindowBeforeHeader", 2.0, "tens of microseconds more, within 2x"},
        {"OpenImageFromDesktop", "OpenImageBeforeHeader", 2.0, "a few microseconds more, within 2x"},
        // Without a terminal a start is two spawns: the tool, and the relay that reads its error output on.
        {"LaunchTool", "PosixSpawnAndRelay", 1.5, "within 1.5x"},
        {"LaunchTool400MB", "PosixSpawnAndRelay400MB", 1.5, "within 1.5x"},
        {"LaunchTool400MB", "LaunchTool", 1.2, "no growth with size, within 1.2x"},
        // The user's click is the one on X (velmor_xbench, within 1.05x); here the program's look at the
        // system and its watch weigh against two spawns alone.
        {"Click", "BareButtonClick", 1.3, "within 1.3x"},
        {"StartProgram", "PosixSpawn", 1.05, "within 1.05x"},
        {"BuildConsoleCommand", "PosixSpawn", 0.05, "a small part of a spawn, under 0.05x"},
        {"TerminalOfThisSystem", "TerminalSearch", 0.5, "a fraction of the search, under 0.5x"},
        {"CommandLineKind", "PosixSpawn", 0.25, "a small part of a spawn, under 0.25x"},
        {"ShortPathUnderWine", "BareWineStart", 1.2, "within 1.2x"},
        // The bare window has the same widgets; the program adds its own labels, its announcements and its
        // placement, a few per cent.
        {"frmMainShow", "BareMainWindowShow", 1.2, "within 1.2x"},
        {"LoadCreditsTextHalfLimit", "IconvOnlyCreditsHalfLimit", 2.0, "within 2x"},
        {"ShowCreditsWindowAtLimit", "ShowCreditsWindowHalfLimit", 2.5, "about 2x, at most 2.5x"},
        {"ShowCreditsWindowOneLineAtLimit", "ShowCreditsWindowOneLineOfWordsAtLimit", 1.5, "within 1.5x"},
        // The bare box lays the line out twice, at its first width and at its shown one; the window once.
        {"ShowCreditsWindowBlankEvery7AtLimit", "BareCreditsBoxBlankEvery7AtLimit", 0.75, "about 0.55x, within 0.75x"},
    };
    std::cout << "\nRatios (real time a run):\n";
    for (const Pair& pair : pairs) {
        const auto a = reporter.seconds(pair.a);
        const auto b = reporter.seconds(pair.b);
        if (!a || !b || *b <= 0) {
            std::cout << "ratio " << pair.a << "/" << pair.b << ": not run\n";
            continue;
        }
        const double ratio = *a / *b;
        char line[256];
        std::snprintf(line, sizeof line, "ratio %s/%s = %.2f (%s / %s; goal %s): %s\n", pair.a, pair.b, ratio,
                      Readable(*a).c_str(), Readable(*b).c_str(), pair.goalText,
                      ratio <= pair.goal ? "ok" : "over goal");
        std::cout << line;
    }
    std::cout.flush();
}

namespace {

struct Limit {
    const char* name;
    double seconds;
    const char* goalText;
};

} // namespace

void PrintLimits(const RatioReporter& reporter)
{
    // A file at the limit that is one line is laid out whole, whatever it holds.
    const Limit limits[] = {
        {"ShowCreditsWindowOneLineAtLimit", 0.5, "well under a second, under 0.5 s"},
        {"ShowCreditsWindowOneLineOfWordsAtLimit", 0.5, "well under a second, under 0.5 s"},
    };
    std::cout << "\nTimes (real time a run):\n";
    for (const Limit& limit : limits) {
        const auto seconds = reporter.seconds(limit.name);
        if (!seconds) {
            std::cout << "time " << limit.name << ": not run\n";
            continue;
        }
        char line[256];
        std::snprintf(line, sizeof line, "time %s = %s (goal %s): %s\n", limit.name, Readable(*seconds).c_str(),
                      limit.goalText, *seconds <= limit.seconds ? "ok" : "over goal");
        std::cout << line;
    }
    std::cout.flush();
}
