#include "launch/console_facts.h"

#include "launch/tool_command.h"
#include "launch/wine_path.h"
#include "platform/files/file_identity.h"
#include "platform/files/program_file.h"
#include "platform/process/terminal_facts.h"
#include "platform/program_directory.h"

namespace launch {
namespace {

WineFacts LookAtWine(const QString& imagePath)
{
    WineFacts wine;
    wine.installation = platform::FindWineInstallation();
    wine.prefix = WinePrefixOf(platform::ReadWineSettings());
    wine.prefixKind = platform::KindOf(wine.prefix);
    wine.dosdevices = platform::ReadDosDevices(wine.prefix);
    wine.imageFoldersResolved = platform::WithFoldersResolved(imagePath);
    return wine;
}

} // namespace

std::optional<Terminal> KnownTerminal()
{
    // Debian's x-terminal-emulator, where it was found on PATH, and the file it led to then.
    struct Found {
        QString alternativeLink;
        QString alternative;
        std::optional<Terminal> terminal;
    };
    static std::optional<Found> found;
    if (found && (found->alternativeLink.isEmpty() || platform::ResolvedPath(found->alternativeLink) == found->alternative)
        && (!found->terminal || platform::ExecuteError(found->terminal->program) == 0))
        return found->terminal;
    const QString link = platform::FindOnPath(QStringLiteral("x-terminal-emulator"));
    const QString alternative = link.isEmpty() ? QString() : platform::ResolvedPath(link);
    found = Found {link, alternative, ChooseTerminal(alternative, platform::FindOnPath)};
    return found->terminal;
}

ConsoleFacts LookAtTheSystem(const QString& programDirectory, const QString& imagePath, const QString& optionTail)
{
    ConsoleFacts facts;
    facts.toolPath = platform::ProgramFilePath(programDirectory, ToolFileName);
    facts.imagePath = imagePath;
    facts.imageIdentity = platform::IdentityOf(imagePath);
    facts.optionTail = optionTail;
    facts.windowsHost = platform::StartsWindowsProgramsItself;
    const platform::ProgramFile tool = platform::LookAtProgramFile(facts.toolPath);
    facts.toolError = tool.error;
    facts.toolExecuteError = tool.executeError;
    if (facts.toolError != 0 || facts.windowsHost)
        return facts;
    facts.toolKind = ClassifyWindowsFile(tool.bytes);
    if (facts.toolKind.kind != WindowsFileKind::NotWindows)
        facts.wine = LookAtWine(imagePath);
    facts.inheritedLocale = platform::ReadInheritedLocale();
    // A console tool's output is only seen in a terminal, and a terminal only opens on a real display.
    if (platform::DisplayShowsTerminals())
        facts.terminal = KnownTerminal();
    if (facts.terminal) {
        facts.holdPath = platform::ProgramFilePath(programDirectory, ConsoleHoldName);
        facts.holdError = platform::ExecuteError(facts.holdPath);
        facts.markerPath = platform::NewStartMarker();
    }
    return facts;
}

} // namespace launch
