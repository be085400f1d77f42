#pragma once

#include "launch/windows_executable.h"
#include "platform/process/wine_facts.h"

#include <QString>

#include <optional>

namespace launch {

// The wine loaders a system has.
struct WineLoaders {
    // The processor of this computer, whose 64-bit programs the 64-bit loader runs.
    WindowsMachine computer = WindowsMachine::X86_64;
    bool loader64 = false;
    // Runs 32-bit x86 programs, on an x86-64 computer.
    bool loader32 = false;
};

// The loaders that an installation of wine offers. Debian's 64-bit loader hands a 32-bit program to the
// 32-bit one; without it, it runs the program itself in a mode that fails, and still ends with exit
// status 0. Debian's "wine" command is a script that runs one of them; a wine of another make keeps its
// loaders elsewhere, under names of its own, and is trusted to run both kinds.
WineLoaders LoadersOf(const platform::WineInstallation& wine);

// The program that runs a Windows program: the wine command, else one of Debian's loaders, the 64-bit
// one first. Empty when there is none.
QString WineProgram(const platform::WineInstallation& wine);

// Why wine cannot start this Windows file here, in a sentence for the person who chose it: what the
// file is and what would run it. Nothing when wine can start it.
std::optional<QString> WhyWineCannotStart(const WindowsFile& file, const WineLoaders& wine);

} // namespace launch
