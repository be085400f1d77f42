#include "launch/console_facts.h"

#include "launch/ansi_code_page.h"
#include "launch/tool_command.h"
#include "launch/tool_folder.h"
#include "launch/wine_path.h"
#include "launch/wine_run.h"
#include "platform/files/file_identity.h"
#include "platform/files/path_owners.h"
#include "platform/files/program_file.h"
#include "platform/files/short_path.h"
#include "platform/process/terminal_facts.h"
#include "platform/program_directory.h"
#include "platform/text/ansi_text.h"

#include <QDir>
#include <QFileInfo>

namespace launch {
namespace {

// Whoever can change the folders a link lies in can change where it leads, and whoever can change those
// of its target can change the file it leads to.
std::optional<QList<platform::PathOwner>> OwnersOfProgram(const QString& toolPath)
{
    std::optional<QList<platform::PathOwner>> owners = platform::OwnersUpToRoot(toolPath);
    const QString resolved = platform::ResolvedPath(toolPath);
    if (!owners || resolved.isEmpty() || resolved == toolPath)
        return owners;
    const std::optional<QList<platform::PathOwner>> ofTarget = platform::OwnersUpToRoot(resolved);
    return ofTarget ? *owners + *ofTarget : owners;
}

// Wine's installation and the settings the user gave it.
WineFacts WineOfTheSystem()
{
    WineFacts wine;
    wine.installation = platform::FindWineInstallation();
    const platform::WineSettings settings = platform::ReadWineSettings();
    wine.prefix = WinePrefixOf(settings);
    wine.prefixFromVariable = !settings.prefixVariable.isEmpty();
    wine.debugChannels = settings.debugVariable;
    return wine;
}

WineFacts LookAtWine(const QString& programDirectory, const QString& imagePath)
{
    WineFacts wine = WineOfTheSystem();
    wine.prefixKind = platform::KindOf(wine.prefix);
    wine.dosdevices = platform::ReadDosDevices(wine.prefix);
    wine.imageFoldersResolved = platform::WithFoldersResolved(imagePath);
    if (!wine.imageFoldersResolved.isEmpty())
        wine.imageFolderOwners = platform::OwnersUpToRoot(QFileInfo(wine.imageFoldersResolved).path());
    wine.account = platform::CurrentAccount();
    wine.helperPath = platform::ProgramFilePath(programDirectory, platform::ShortPathHelperName);
    const platform::ProgramFile helper = platform::LookAtProgramFile(wine.helperPath);
    wine.helperError = helper.error;
    if (helper.error == 0) {
        wine.helperKind = ClassifyWindowsFile(helper.bytes);
        wine.helperOwners = OwnersOfProgram(wine.helperPath);
    }
    return wine;
}

// How the tool reads the image's path on Windows: the short form is asked for only when it needs one.
ToolPathReading LookAtWindowsReading(const QString& imagePath, const platform::FileBytes& tool)
{
    ToolPathReading reading {CommandLineKindOf(tool), platform::SystemAnsiCodePage(), {}, {}, {}};
    if (reading.commandLine == CommandLineKind::Ansi && NeedsShortForm(imagePath, reading.ansiCodePage))
        reading.shortPath = platform::ShortPathOf(QDir::toNativeSeparators(imagePath));
    return reading;
}

// How an ANSI tool reads its own path on Windows, asked for only where its code page changes the path;
// the short form only where the path would not do.
ToolWordReading LookAtToolWordReading(const QString& toolPath, const ToolPathReading& reading)
{
    ToolWordReading word;
    if (reading.commandLine != CommandLineKind::Ansi || !NeedsShortForm(toolPath, reading.ansiCodePage))
        return word;
    word.ansiForm = platform::BestFitInCodePage(toolPath, reading.ansiCodePage);
    if (!word.ansiForm || word.ansiForm->contains(u'"') || toolPath.size() >= AnsiPathLimit)
        word.shortPath = platform::ShortPathOf(toolPath);
    return word;
}

// The answer to a question: the source's, else wine's at once, waited for.
std::optional<platform::ShortPath> AnswerOf(const WineQuestion& asked, const WineAnswerSource& answers)
{
    if (answers)
        return answers(asked);
    const platform::ShortPathQuestion& ask = asked.question;
    return platform::ShortPathUnderWine(ask.wine, ask.helper, ask.environment, ask.windowsPath);
}

// The same under wine, in the plan of the run that the tool will get: the helper is asked in the tool's
// prefix and locale, and only where wine alone can tell what the tool reads.
ToolPathReading LookAtWineReading(ConsoleFacts& facts, const WineRun& run, const platform::FileBytes& tool,
                                  const WineAnswerSource& answers)
{
    ToolPathReading reading {CommandLineKindOf(tool), run.ansiCodePage, {}, {}, {}};
    const auto question = ShortFormQuestionOf(run, *facts.wine, reading.commandLine);
    if (const auto* ask = std::get_if<platform::ShortPathQuestion>(&question)) {
        reading.question = *ask;
        const WineQuestion asked {*ask, facts.imageIdentity};
        reading.shortPath = AnswerOf(asked, answers);
        if (!reading.shortPath)
            facts.unanswered.append(asked);
        else if (!reading.shortPath->unixPath.isEmpty())
            reading.shortFormOpens = platform::IdentityOf(reading.shortPath->unixPath);
    }
    return reading;
}

// What an ANSI tool under wine reads of its own path, the first word of its command line, which wine
// writes quoted: asked of wine only where the code page changes the path.
ToolWordReading LookAtWineToolWord(ConsoleFacts& facts, const WineRun& run, const WineAnswerSource& answers)
{
    const std::variant<QString, WinePathRefusal> form = WinePath(facts.toolPath, WineDrivesOf(facts.wine->dosdevices));
    ToolWordReading word;
    const QString* windowsPath = std::get_if<QString>(&form);
    if (!windowsPath)
        return word;
    const auto question = ToolWordQuestionOf(run, *facts.wine, facts.imagePathReading.commandLine, *windowsPath);
    if (const auto* ask = std::get_if<platform::ShortPathQuestion>(&question)) {
        const WineQuestion asked {*ask, platform::IdentityOf(facts.toolPath)};
        word.shortPath = AnswerOf(asked, answers);
        if (word.shortPath)
            word.ansiForm = word.shortPath->bestFitForm;
        else
            facts.unanswered.append(asked);
    }
    return word;
}

struct ToolInFolder {
    QString path;
    platform::ProgramFile file;
};

// The folders the tool is looked for in, and its file in the one it is taken from, if any.
struct ToolLookup {
    QStringList folders;
    std::optional<ToolInFolder> tool;
};

ToolFileState StateOf(const platform::ProgramFile& file)
{
    if (file.error == 0)
        return ToolFileState::File;
    return file.missing ? ToolFileState::Missing : ToolFileState::Unusable;
}

ToolInFolder LookAtToolIn(const QString& folder)
{
    const QString path = platform::ProgramFilePath(folder, ToolFileName);
    return {path, platform::LookAtProgramFile(path)};
}

ToolLookup LookForTheTool(const QString& programDirectory)
{
    ToolLookup lookup {{programDirectory}, {}};
    ToolInFolder inProgramFolder = LookAtToolIn(programDirectory);
    const ToolFileState programFolderState = StateOf(inProgramFolder.file);
    std::optional<ToolInFolder> inUserDataFolder;
    std::optional<ToolFileState> userDataState;
    // What the program's folder holds of the tool's name wins: the click looks no further, and the
    // user's data folder is only named where the tool is not found.
    if (programFolderState == ToolFileState::Missing) {
        if (const QString userData = platform::UserDataDirectory(); !userData.isEmpty()) {
            lookup.folders << userData;
            inUserDataFolder = LookAtToolIn(userData);
            userDataState = StateOf(inUserDataFolder->file);
        }
    }
    const std::optional<ToolPlace> place = ChooseToolPlace(programFolderState, userDataState);
    if (place == ToolPlace::ProgramFolder)
        lookup.tool = std::move(inProgramFolder);
    else if (place == ToolPlace::UserDataFolder)
        lookup.tool = std::move(inUserDataFolder);
    return lookup;
}

} // namespace

std::optional<Terminal> TerminalOfThisSystem()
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

namespace {

// The image, the tool's file and, for a Windows tool, wine's side and the helper's answers; false where
// the facts end with them: no tool, a tool that cannot be read, or Windows, which starts the tool itself.
bool LookAtToolAndWine(ConsoleFacts& facts, const QString& programDirectory, const QString& imagePath,
                       const WineAnswerSource& answers)
{
    facts.imagePath = imagePath;
    facts.imageIdentity = platform::IdentityOf(imagePath);
    facts.windowsHost = platform::StartsWindowsProgramsItself;
    const ToolLookup lookup = LookForTheTool(programDirectory);
    facts.toolFolders = lookup.folders;
    facts.unusedDataHome = platform::UnusedDataHomeVariable();
    if (!lookup.tool)
        return false;
    facts.toolPath = lookup.tool->path;
    const platform::ProgramFile& tool = lookup.tool->file;
    facts.toolError = tool.error;
    facts.toolLinkTarget = tool.danglingLinkTarget;
    if (facts.toolError != 0)
        return false;
    facts.toolOwners = OwnersOfProgram(facts.toolPath);
    facts.account = platform::CurrentAccount();
    if (facts.windowsHost) {
        facts.imagePathReading = LookAtWindowsReading(imagePath, tool.bytes);
        facts.toolPathReading = LookAtToolWordReading(facts.toolPath, facts.imagePathReading);
        facts.holdPath = platform::ProgramFilePath(programDirectory, ConsoleHoldName);
        facts.holdError = platform::LookAtProgramFile(facts.holdPath).error;
        return false;
    }
    facts.toolKind = ClassifyWindowsFile(tool.bytes);
    // Only a program that the system runs itself needs its execute permission; wine only reads the tool.
    if (facts.toolKind.kind == WindowsFileKind::NotWindows)
        facts.toolExecuteError = platform::ExecuteError(facts.toolPath);
    facts.inheritedLocale = platform::ReadInheritedLocale();
    if (facts.toolKind.kind != WindowsFileKind::NotWindows) {
        facts.wine = LookAtWine(programDirectory, imagePath);
        const WineRun run = PlanWineRun(*facts.wine, facts.inheritedLocale);
        facts.imagePathReading = LookAtWineReading(facts, run, tool.bytes, answers);
        facts.toolPathReading = LookAtWineToolWord(facts, run, answers);
        // Asking wine for a short form makes a missing prefix.
        facts.wine->prefixKind = platform::KindOf(facts.wine->prefix);
    }
    return true;
}

} // namespace

ConsoleFacts LookAtTheSystem(const QString& programDirectory, const QString& imagePath, const QString& optionTail,
                             const WineAnswerSource& answers)
{
    ConsoleFacts facts;
    facts.optionTail = optionTail;
    if (!LookAtToolAndWine(facts, programDirectory, imagePath, answers))
        return facts;
    // A console tool's output is only seen in a terminal, and a terminal only opens on a real display.
    if (platform::DisplayShowsTerminals())
        facts.terminal = TerminalOfThisSystem();
    if (facts.terminal) {
        facts.holdPath = platform::ProgramFilePath(programDirectory, ConsoleHoldName);
        facts.holdError = platform::ExecuteError(facts.holdPath);
    }
    return facts;
}

namespace {

// The tool's file and how it takes its command line, looked at anew only where the file at its path is
// another than the one known; false where there is no tool to be read.
bool KnowTheTool(ChoiceKnowledge& known, const QString& programDirectory)
{
    const QString inProgramFolder = platform::ProgramFilePath(programDirectory, ToolFileName);
    // Taken before the file is read: a file put in its place meanwhile is another at the next choice.
    const std::optional<platform::FileIdentity> identity = platform::IdentityOf(inProgramFolder);
    if (identity && known.toolIdentity == identity && known.toolPath == inProgramFolder)
        return true;
    known.toolIdentity.reset();
    const ToolLookup lookup = LookForTheTool(programDirectory);
    if (!lookup.tool || lookup.tool->file.error != 0)
        return false;
    known.toolPath = lookup.tool->path;
    known.toolIdentity = known.toolPath == inProgramFolder ? identity : platform::IdentityOf(known.toolPath);
    known.toolKind = ClassifyWindowsFile(lookup.tool->file.bytes);
    known.commandLine = known.toolKind.kind == WindowsFileKind::NotWindows ? CommandLineKind::Wide
                                                                           : CommandLineKindOf(lookup.tool->file.bytes);
    return true;
}

// Wine's side as a click would see it, but for the helper's file, which is looked at where it is to be asked.
WineFacts KnownWine(ChoiceKnowledge& known, const QString& programDirectory, const QString& imagePath)
{
    if (!known.wine) {
        WineFacts wine = WineOfTheSystem();
        wine.helperPath = platform::ProgramFilePath(programDirectory, platform::ShortPathHelperName);
        known.wine = wine;
        known.inheritedLocale = platform::ReadInheritedLocale();
    }
    WineFacts wine = *known.wine;
    // Asking wine makes a missing prefix, and its drives with it.
    wine.dosdevices = platform::ReadDosDevices(wine.prefix);
    wine.imageFoldersResolved = imagePath;
    return wine;
}

void LookAtTheHelper(WineFacts& wine)
{
    wine.account = platform::CurrentAccount();
    const platform::ProgramFile helper = platform::LookAtProgramFile(wine.helperPath);
    wine.helperError = helper.error;
    if (helper.error == 0) {
        wine.helperKind = ClassifyWindowsFile(helper.bytes);
        wine.helperOwners = OwnersOfProgram(wine.helperPath);
    }
}

using QuestionOf = std::function<std::variant<std::monostate, platform::ShortPathQuestion, HelperRefusal>(
    const WineFacts& wine)>;

} // namespace

QList<WineQuestion> WineQuestionsFor(const QString& programDirectory, const QString& imagePath,
                                     const std::optional<platform::FileIdentity>& imageIdentity,
                                     const WineAnswerSource& answers, ChoiceKnowledge& known)
{
    // Windows starts the tool itself, and a tool that is no Windows program runs without wine.
    if (platform::StartsWindowsProgramsItself || !KnowTheTool(known, programDirectory)
        || known.toolKind.kind == WindowsFileKind::NotWindows)
        return {};
    WineFacts wine = KnownWine(known, programDirectory, imagePath);
    const WineRun run = PlanWineRun(wine, known.inheritedLocale);
    bool helperSeen = false;
    QList<WineQuestion> unanswered;
    // Whether there is anything to ask is told before the helper is looked at.
    const auto ask = [&](const QuestionOf& questionOf, const std::optional<platform::FileIdentity>& identity) {
        auto question = questionOf(wine);
        if (std::holds_alternative<std::monostate>(question))
            return;
        if (!helperSeen) {
            LookAtTheHelper(wine);
            helperSeen = true;
            question = questionOf(wine);
        }
        if (const auto* asked = std::get_if<platform::ShortPathQuestion>(&question)) {
            const WineQuestion wineQuestion {*asked, identity};
            if (!answers || !answers(wineQuestion))
                unanswered.append(wineQuestion);
        }
    };
    ask([&](const WineFacts& facts) { return ShortFormQuestionOf(run, facts, known.commandLine); }, imageIdentity);
    const std::variant<QString, WinePathRefusal> toolForm = WinePath(known.toolPath, WineDrivesOf(wine.dosdevices));
    if (const QString* windowsPath = std::get_if<QString>(&toolForm))
        ask([&](const WineFacts& facts) { return ToolWordQuestionOf(run, facts, known.commandLine, *windowsPath); },
            known.toolIdentity);
    return unanswered;
}

void MakeStartMarkerFor(ConsoleFacts& facts)
{
    std::variant<QString, platform::StartMarkerError> marker = platform::MakeStartMarker();
    if (auto* error = std::get_if<platform::StartMarkerError>(&marker))
        facts.markerError = *error;
    else
        facts.markerPath = std::get<QString>(std::move(marker));
}

} // namespace launch
