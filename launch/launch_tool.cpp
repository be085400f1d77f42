#include "launch/launch_tool.h"

#include "launch/console_command.h"
#include "launch/terminal_failure.h"
#include "launch/wine_path.h"
#include "platform/files/program_file.h"
#include "platform/process/program_start.h"
#include "platform/process/terminal_facts.h"
#include "platform/process/wine_facts.h"
#include "platform/program_directory.h"
#include "platform/text/system_error.h"

#include <QFileInfo>

namespace {

using namespace launch;

// The display's terminal, looked for once a run: the search walks PATH for each row of the table. It is
// looked for again when the one found is gone, or when x-terminal-emulator leads elsewhere now.
std::optional<Terminal> DisplayTerminal()
{
    if (!platform::DisplayShowsTerminals())
        return std::nullopt;
    struct Found {
        QString alternative;
        std::optional<Terminal> terminal;
    };
    static std::optional<Found> found;
    const QString alternative = platform::TerminalAlternative();
    if (!found || found->alternative != alternative
        || (found->terminal && platform::ExecuteError(found->terminal->program) != 0))
        found = Found {alternative, ChooseTerminal(alternative, platform::FindOnPath)};
    return found->terminal;
}

WineFacts LookAtWine(const QString& imagePath)
{
    WineFacts wine;
    wine.installation = platform::FindWineInstallation();
    wine.prefix = WinePrefixOf(platform::ReadWineSettings());
    wine.dosdevices = platform::ReadDosDevices(wine.prefix);
    wine.imageFoldersResolved = platform::WithFoldersResolved(imagePath);
    return wine;
}

ConsoleFacts LookAtTheSystem(const QString& programDirectory, const QString& imagePath, const QString& optionTail)
{
    ConsoleFacts facts;
    facts.toolPath = platform::ProgramFilePath(programDirectory, ToolFileName);
    facts.imagePath = imagePath;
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
    facts.inheritedLocale = platform::InheritedLocale();
    facts.terminal = DisplayTerminal();
    if (facts.terminal) {
        facts.holdPath = platform::ProgramFilePath(programDirectory, ConsoleHoldName);
        facts.holdError = platform::ExecuteError(facts.holdPath);
        facts.markerPath = platform::NewStartMarker();
    }
    return facts;
}

} // namespace

std::optional<platform::Failure> LaunchTool(const QString& programDirectory, CheckValue optionT, CheckValue optionS,
                                            const QString& imagePath, QChar modeLetter,
                                            const LaterFailure& laterFailure)
{
    const std::optional<QString> tail = OptionTail(optionT, optionS, modeLetter);
    if (!tail)
        return std::nullopt;
    const ConsoleFacts facts = LookAtTheSystem(programDirectory, imagePath, *tail);
    const std::variant<ConsoleCommand, platform::Failure> built = BuildConsoleCommand(facts);
    if (const auto* failure = std::get_if<platform::Failure>(&built)) {
        platform::RemoveStartMarker(facts.markerPath);
        return *failure;
    }
    const ConsoleCommand& start = std::get<ConsoleCommand>(built);
    platform::ProgramEnded ended;
    // A terminal that fails before velmor-hold began in it often says why only on its error output.
    if (!start.terminal.isEmpty()) {
        ended = [terminal = start.terminal, laterFailure](platform::ProgramEnd end, bool holdBegan,
                                                          const QByteArray& errors) {
            if (const std::optional<platform::Failure> failure = TerminalFailure(terminal, end, holdBegan, errors);
                failure && laterFailure)
                laterFailure(*failure);
        };
    }
    if (const int error = platform::StartProgram(start.command, start.terminal.isEmpty() ? QString() : facts.markerPath,
                                                 std::move(ended)))
        return CannotStart(facts.toolPath, platform::SystemErrorText(error, QFileInfo(facts.toolPath).fileName()));
    return std::nullopt;
}
