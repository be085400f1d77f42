/*
 * Decides whether the wine found on a system can start a given Windows file, and says why when it
 * cannot. LoadersOf reduces the installation's paths to a processor and two flags.
 * WhyWineCannotStart tests the file's kind, then its processor against those flags, and returns
 * either nothing or one translated sentence. WineProgram picks the command to run separately from
 * that, so a program name alone does not mean that a file can be started.
 */
#include "launch/wine_loaders.h"

#include <QCoreApplication>

namespace launch {
namespace {

QString ProcessorName(WindowsMachine machine)
{
    switch (machine) {
    case WindowsMachine::I386:
        //: A processor, named in brackets in a sentence.
        return QCoreApplication::translate("Launch", "32-bit x86");
    case WindowsMachine::X86_64:
        return QStringLiteral("x86-64");
    case WindowsMachine::Arm64:
        return QStringLiteral("ARM64");
    }
    // The enum's fixed underlying type lets it hold values without a name here, and those get past
    // the switch. A value of 0x1C4 becomes "1c4", then "1C4", then "01C4" with its leading zero,
    // and is shown as 0x01C4.
    const QString code = QString::number(quint16(machine), 16).toUpper().rightJustified(4, u'0');
    //: A processor of unknown name, by the number in the program's header.
    return QCoreApplication::translate("Launch", "machine type 0x%1").arg(code);
}

} // namespace

WineLoaders LoadersOf(const platform::WineInstallation& wine)
{
    WineLoaders loaders;
    loaders.computer = wine.arm64Computer ? WindowsMachine::Arm64 : WindowsMachine::X86_64;
    loaders.loader64 = !wine.loader64.isEmpty();
    // The 32-bit loader counts on an x86-64 computer only; on ARM64 its path is passed over.
    loaders.loader32 = loaders.computer == WindowsMachine::X86_64 && !wine.loader32.isEmpty();
    // Only a command whose loaders were not found gets both flags. Where one loader was found, the
    // flags stay as they are, so a system with the 64-bit loader and the command still reports its
    // 32-bit part as lacking.
    if (!loaders.loader64 && !loaders.loader32 && !wine.commandOnPath.isEmpty())
        loaders.loader64 = loaders.loader32 = true;
    return loaders;
}

QString WineProgram(const platform::WineInstallation& wine)
{
    for (const QString& program : {wine.commandOnPath, wine.loader64, wine.loader32}) {
        if (!program.isEmpty())
            return program;
    }
    return {};
}

std::optional<QString> WhyWineCannotStart(const WindowsFile& file, const WineLoaders& wine)
{
    // Each kind but Program is answered here without a look at the loaders, so its sentence is the
    // same whether or not wine is installed.
    switch (file.kind) {
    case WindowsFileKind::NotWindows:
        return QCoreApplication::translate("Launch", "It is not a Windows program.");
    case WindowsFileKind::DosProgram:
        return QCoreApplication::translate("Launch",
                                           "It is an MZ file without the header of a Windows program: a DOS "
                                           "program, or a damaged file. Neither wine nor this system can start it.");
    case WindowsFileKind::Library:
        return QCoreApplication::translate("Launch",
                                           "It is a Windows library (a DLL), not a program: a library is loaded by "
                                           "the programs that use it and cannot be started on its own, by wine or "
                                           "by Windows.");
    case WindowsFileKind::NotRunnable:
        return QCoreApplication::translate("Launch",
                                           "It is a Windows file that was not built as a finished program (it is "
                                           "not marked as an executable image), so neither wine nor Windows can "
                                           "start it.");
    case WindowsFileKind::Program:
        break;
    }

    // Tells a system without wine from one that has only the other loader, as the two need
    // different packages.
    const bool noWine = !wine.loader64 && !wine.loader32;
    // The computer's own 64-bit kind: x86-64 on x86-64, or ARM64 on ARM64.
    if (file.machine == wine.computer) {
        if (wine.loader64)
            return std::nullopt;
        if (noWine)
            return QCoreApplication::translate("Launch",
                                               "It is a Windows program, and wine, which runs Windows programs here, "
                                               "is not installed. Install the package \"wine\" (on Debian, \"wine\" "
                                               "or \"wine64\").");
        // Here loader32 alone is set, which LoadersOf yields on an x86-64 computer only.
        return QCoreApplication::translate("Launch",
                                           "It is a 64-bit Windows program, and the wine installed here runs only "
                                           "32-bit programs. Install the package \"wine64\".");
    }
    // The one case where a program's processor may differ from the computer's. On ARM64 a 32-bit
    // x86 program goes on to the last sentence instead.
    if (file.machine == WindowsMachine::I386 && wine.computer == WindowsMachine::X86_64) {
        if (wine.loader32)
            return std::nullopt;
        if (noWine)
            return QCoreApplication::translate("Launch",
                                               "It is a 32-bit Windows program, and wine, which runs Windows programs "
                                               "here, is not installed. Install the package \"wine\" with its 32-bit "
                                               "part; on Debian, as root, run \"dpkg --add-architecture i386\", "
                                               "\"apt-get update\" and \"apt-get install wine wine32:i386\".");
        return QCoreApplication::translate("Launch",
                                           "It is a 32-bit Windows program, and the wine installed here runs only "
                                           "64-bit programs. Install its 32-bit part, the package \"wine32\"; on "
                                           "Debian, as root, run \"dpkg --add-architecture i386\", "
                                           "\"apt-get update\" and \"apt-get install wine32:i386\".");
    }
    // No package would help here, so the loaders are not consulted. An ARM64 program on an x86-64
    // computer reads "another processor (ARM64) than this computer's (x86-64)".
    return QCoreApplication::translate("Launch",
                                       "It is a Windows program for another processor (%1) than this computer's "
                                       "(%2), and wine runs only programs for the computer's own processor.")
        .arg(ProcessorName(file.machine), ProcessorName(wine.computer));
}

} // namespace launch
