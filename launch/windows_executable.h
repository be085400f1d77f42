#pragma once

#include "platform/files/program_file.h"

#include <QByteArray>
#include <QtGlobal>

namespace launch {

// The processor a Windows program is built for: the Machine field of its PE header. Other values occur.
enum class WindowsMachine : quint16 {
    I386 = 0x014C,
    X86_64 = 0x8664,
    Arm64 = 0xAA64,
};

enum class WindowsFileKind {
    NotWindows, // no "MZ" header: an ELF file, a script...
    DosProgram, // an "MZ" header that leads to no "PE\0\0" signature: a DOS program, or a damaged one
    Program,    // an executable image that is no DLL
    Library,    // a DLL
    NotRunnable // a PE file that its linker did not mark as an executable image
};

struct WindowsFile {
    WindowsFileKind kind = WindowsFileKind::NotWindows;
    WindowsMachine machine {};

    friend bool operator==(const WindowsFile&, const WindowsFile&) = default;
};

using platform::FileBytes;

// What a file is to Windows, from its DOS header and the PE header that its offset at 0x3C points at,
// wherever in the file that is.
WindowsFile ClassifyWindowsFile(const FileBytes& read);

// How a Windows program takes its command line: as ANSI text, which its C runtime makes from the wide
// command line through the ANSI code page with best fit (a main() program, GetCommandLineA), or wide.
enum class CommandLineKind { Ansi, Wide };

// How the program in the file takes its command line, from the functions that it imports by name from the
// C runtimes and the system: Wide when it imports wide ones only; Ansi when it imports an ANSI one, none
// of either, or when its import table cannot be read, since a short ASCII name serves both kinds.
CommandLineKind CommandLineKindOf(const FileBytes& read);

} // namespace launch
