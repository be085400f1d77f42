#include "launch/console_command.h"

#include "hold/hold_options.h"
#include "launch/cannot_start.h"
#include "launch/console_title.h"
#include "launch/other_accounts.h"
#include "launch/terminal_failure.h"
#include "launch/tool_command.h"
#include "launch/tool_folder.h"
#include "launch/wine_loaders.h"
#include "launch/wine_path.h"
#include "launch/wine_run.h"
#include "platform/text/system_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <string_view>

namespace launch {
namespace {

using platform::Failure;

QString HoldOption(std::string_view option)
{
    return QString::fromLatin1(option.data(), qsizetype(option.size()));
}

Failure ImageWineCannotOpen(const QString& image, const QString& why)
{
    return CannotStartOnImage(image, QCoreApplication::translate("Launch", "%1 Windows programs, which wine runs, "
                                                                           "could not open it as this very file. "
                                                                           "Rename the image (or its folder) and "
                                                                           "choose it again.")
                                         .arg(why));
}

// Wine reads its arguments and file names in the character set of the locale it inherits, while Qt
// writes them in UTF-8 whatever that locale is (it switches itself to C.UTF-8 rather than use ASCII).
// What counts is the set the C library really takes: a locale that is not installed is ASCII, whatever
// its name says.
bool IsUtf8(const platform::InheritedLocale& locale)
{
    return locale.codeset == "UTF-8";
}

// A full path on the system that starts the tool: a Windows one names its drive (or is a UNC path).
bool IsFullPath(const QString& path, bool windows)
{
    if (!windows)
        return path.startsWith(u'/');
    const bool drive = path.size() >= 3 && path[0].isLetter() && path[0].unicode() < 0x80 && path[1] == u':'
                       && (path[2] == u'\\' || path[2] == u'/');
    return drive || path.startsWith(QStringLiteral("\\\\")) || path.startsWith(QStringLiteral("//"));
}

// A link of the tool's name is what the user put there, even where it leads nowhere: said as such, the
// tool is not looked for elsewhere.
Failure DanglingLink(const ConsoleFacts& facts)
{
    return CannotStart(facts.toolPath,
                       QCoreApplication::translate("Launch", "It is a link to %1, which leads to no file: %2")
                           .arg(facts.toolLinkTarget, platform::SystemErrorText(facts.toolError)));
}

// As sshd's StrictModes holds keys: a file that another account can change (or replace, through a folder
// above it) would run that account's program under this one.
std::optional<Failure> WhyOthersCouldChangeTheTool(const ConsoleFacts& facts)
{
    if (!facts.toolOwners)
        return std::nullopt;
    const std::optional<platform::PathOwner> entry = ChangeableByOthers(*facts.toolOwners, facts.account);
    if (!entry)
        return std::nullopt;
    constexpr unsigned root = 0;
    const bool ownedByAnother = entry->owner != facts.account && entry->owner != root;
    const QString what = QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(entry->path), OwnerAndMode(*entry));
    const QString remedy
        = ownedByAnother
              ? QCoreApplication::translate("Launch", "Move the tool into a folder of your own, or have it and its "
                                                      "folders made yours or root's.")
              : QCoreApplication::translate("Launch", "Take the write right away from the group and others "
                                                      "(chmod go-w %1), or move the tool into a folder of your own.")
                    .arg(entry->path);
    return CannotStart(facts.toolPath,
                       QCoreApplication::translate("Launch", "%1 can be changed by another account than yours and "
                                                             "root's, which could make the tool run its program as "
                                                             "you. %2")
                           .arg(what, remedy));
}

Failure CannotStartThroughWine(const QString& toolPath, const QString& why)
{
    return CannotStart(toolPath,
                       QCoreApplication::translate("Launch", "%1 Wine would start another program than this one, "
                                                             "or none. Move the tool into a folder whose path "
                                                             "holds no such name.")
                           .arg(why));
}

std::optional<Failure> WhyPrefixCannotServe(const WineFacts& wine, const QString& toolPath)
{
    if (!wine.prefix.startsWith(u'/'))
        return CannotStart(toolPath, QCoreApplication::translate("Launch", "The wine prefix \"%1\" (WINEPREFIX) is "
                                                                           "not a full path, and wine refuses to "
                                                                           "start with it. Set WINEPREFIX to the full "
                                                                           "path of a folder, or unset it.")
                                         .arg(wine.prefix));
    if (wine.prefixKind == platform::PathKind::Other)
        return CannotStart(toolPath, QCoreApplication::translate("Launch", "The wine prefix %1 (WINEPREFIX) is not a "
                                                                           "folder, and wine refuses to start with it. "
                                                                           "Set WINEPREFIX to a folder, or unset it.")
                                         .arg(wine.prefix));
    return std::nullopt;
}

// Where the tool gets the image's short form, a folder on its path that another account may make files
// in lets it put its own file under that short name (wine's are hashes, which a name of its choosing can
// share) between the helper's answer and the tool's start.
std::optional<Failure> WhyShortFormIsUnsafe(const ConsoleFacts& facts, const QString& shortForm)
{
    const WineFacts& wine = *facts.wine;
    if (!wine.imageFolderOwners)
        return CannotStartOnImage(facts.imagePath,
                                  QCoreApplication::translate("Launch", "The tool would read it by its short name %1, "
                                                                        "and who else may make files in its folders "
                                                                        "could not be looked at. Move the image into "
                                                                        "a folder of your own and choose it again.")
                                      .arg(shortForm));
    const std::optional<platform::PathOwner> open = ChangeableByOthers(*wine.imageFolderOwners, wine.account);
    if (!open)
        return std::nullopt;
    return CannotStartOnImage(facts.imagePath,
                              QCoreApplication::translate("Launch", "The tool would read it by its short name %1, and "
                                                                    "another account can make a file of its own "
                                                                    "under that name: the folder %2 (%3) lets it. "
                                                                    "Move the image into a folder of your own, "
                                                                    "which only you can change, and choose it again.")
                                  .arg(shortForm, open->path, OwnerAndMode(*open)));
}

// How the tool reads the image under wine: the helper's answer to the question that this run makes, where
// the short form counts as the very file only when the Unix file that wine opens by it is the image (wine
// gives files of two mounts one volume and index alike), and a helper that cannot be run is an answer too.
ToolPathReading ReadingUnderWine(const ConsoleFacts& facts, const WineRun& run)
{
    ToolPathReading reading = facts.imagePathReading;
    const auto question = ShortFormQuestionOf(run, *facts.wine, reading.commandLine);
    if (const auto* refusal = std::get_if<HelperRefusal>(&question)) {
        reading.shortPath = platform::Unanswered(refusal->reason);
    } else if (const auto* asked = std::get_if<platform::ShortPathQuestion>(&question);
               asked && reading.shortPath && reading.question != *asked) {
        reading.shortPath = platform::Unanswered(
            QCoreApplication::translate("Launch", "the answer at hand was given for another prefix, locale or path "
                                                  "than the tool runs with. Choose the image again."));
        reading.shortFormOpens.reset();
    }
    if (reading.shortPath) {
        const auto& opens = reading.shortFormOpens;
        const auto& image = facts.imageIdentity;
        reading.shortPath->sameFile
            = opens && image && opens->device == image->device && opens->inode == image->inode;
    }
    return reading;
}

// Wine writes the tool's path into its command line in the Windows form, quoted, for an ANSI tool's C
// runtime to read in the code page of the locale: a path that the code page changes starts where wine
// said that no quotation mark comes of its letters, and is refused elsewhere (wine is given the path as
// it is, so its short form is no way out here).
std::optional<Failure> WhyAnsiToolCannotReadItsPath(const ConsoleFacts& facts)
{
    if (facts.imagePathReading.commandLine != CommandLineKind::Ansi)
        return std::nullopt;
    const std::variant<QString, WinePathRefusal> form = WinePath(facts.toolPath, WineDrivesOf(facts.wine->dosdevices));
    const auto* windowsPath = std::get_if<QString>(&form);
    const std::variant<QString, Failure> word
        = FirstWordTheToolReads(windowsPath ? *windowsPath : facts.toolPath,
                                {facts.toolPathReading.ansiForm, std::nullopt}, facts.imagePathReading.ansiCodePage);
    if (const auto* failure = std::get_if<Failure>(&word))
        return CannotStart(facts.toolPath, failure->why);
    return std::nullopt;
}

// The tool's words and environment under wine: the image in the form that a Windows program opens as
// the very same file, and the prefix whose drives that form was made for, as the run's plan has them.
std::variant<ConsoleCommand, Failure> UnderWine(const ConsoleFacts& facts, const QStringList& letters)
{
    if (!facts.wine)
        return CannotStart(facts.toolPath, *WhyWineCannotStart(facts.toolKind, {}));
    const WineFacts& wine = *facts.wine;
    if (const std::optional<QString> why = WhyWineCannotStart(facts.toolKind, LoadersOf(wine.installation)))
        return CannotStart(facts.toolPath, *why);
    if (std::optional<Failure> failure = WhyPrefixCannotServe(wine, facts.toolPath))
        return *failure;
    if (const std::optional<WinePathRefusal> refusal = WhyWineCannotRunFrom(facts.toolPath))
        return CannotStartThroughWine(facts.toolPath, refusal->reason);
    if (std::optional<Failure> failure = WhyAnsiToolCannotReadItsPath(facts))
        return *failure;
    const WineRun run = PlanWineRun(wine, facts.inheritedLocale);
    if (const auto* refusal = std::get_if<WinePathRefusal>(&run.imageForm))
        return ImageWineCannotOpen(facts.imagePath, refusal->reason);
    const QString& form = std::get<QString>(run.imageForm);
    const std::variant<QString, Failure> read
        = PathTheToolReads(facts.imagePath, form, ReadingUnderWine(facts, run), ToolHost::Wine);
    if (const auto* failure = std::get_if<Failure>(&read))
        return *failure;
    if (std::get<QString>(read) != form) {
        if (std::optional<Failure> failure = WhyShortFormIsUnsafe(facts, std::get<QString>(read)))
            return *failure;
    }
    const QStringList words = QStringList {run.program, facts.toolPath, std::get<QString>(read)} + letters;
    QStringList environment = EnvironmentOf(run, run.debugChannels);
    // A terminal that runs a second start in its first instance's environment gives the tool that
    // instance's locale, whatever the program's own: the locale always travels then.
    const bool firstInstancesLocale
        = facts.terminal && facts.terminal->second.environment == SecondEnvironment::FirstInstancesEnvironment;
    if (firstInstancesLocale && run.locale.isEmpty())
        environment << QStringLiteral("LC_ALL=") + QString::fromLocal8Bit(facts.inheritedLocale.name);
    return ConsoleCommand {{words, {}, environment, {}}, {}};
}

QString FirstWineStartNote(const WineFacts& wine)
{
    const QString folder = wine.prefixFromVariable ? wine.prefix + QStringLiteral(" (WINEPREFIX)")
                                                   : QStringLiteral("~/.wine");
    return QCoreApplication::translate("Launch", "Wine prepares its folder %1 the first time it runs: this takes a "
                                                 "moment and a few hundred MB. Its own lines about it follow.")
        .arg(folder);
}

// The command inside the terminal: velmor-hold between the terminal and the tool keeps the window open
// once the tool has ended, and a tool that cannot be executed is reported there, never handed to a
// shell. A terminal that hands a second start to its first instance runs it in that instance's
// environment, so what the tool needs travels in velmor-hold's arguments.
std::variant<ConsoleCommand, Failure> InTerminal(const ConsoleFacts& facts, const Terminal& terminal,
                                                 const platform::ProgramCommand& tool)
{
    if (facts.holdError != 0)
        return CannotStart(facts.toolPath,
                           QStringLiteral("%1: %2").arg(facts.holdPath, platform::SystemErrorText(facts.holdError)));
    // Without it a terminal that failed could not be told from one whose window was closed.
    if (facts.markerError)
        return StartMarkerFailure(facts.toolPath, *facts.markerError);
    const QString toolName = QFileInfo(facts.toolPath).fileName();
    QString title = ConsoleTitle(toolName, FileNameOf(facts.imagePath, PathSeparators::Posix));
    if (terminal.titleSequences == TitleSequences::AfterPercentSign)
        title = TitleWithPercentSignsKept(title);
    QStringList holdArguments;
    for (const QString& entry : tool.environment)
        holdArguments << HoldOption(hold::EnvOption) << entry;
    // The terminal's title option names the window as it opens; velmor-hold's title sequence names it in
    // the terminals that have none, and in those that show the title of a second start as the first's.
    holdArguments << HoldOption(hold::ConsoleTitleOption) << title;
    // Wine makes its prefix on its first start, silently for several seconds.
    if (facts.wine && facts.wine->prefixKind == platform::PathKind::Missing)
        holdArguments << HoldOption(hold::NoteOption) << FirstWineStartNote(*facts.wine);
    holdArguments << toolName << tool.words;
    for (const QString& refused : terminal.refusedInCommand) {
        if (holdArguments.contains(refused))
            return CannotStart(facts.toolPath,
                               QCoreApplication::translate("Launch", "The terminal %1 cannot run a command "
                                                                     "that holds the word \"%2\".")
                                   .arg(terminal.program, refused));
    }
    QStringList words {terminal.program};
    if (!terminal.titleOption.isEmpty())
        words << terminal.titleOption << title;
    words << terminal.option << facts.holdPath;
    if (!facts.markerPath.isEmpty())
        words << HoldOption(hold::StartedOption) << facts.markerPath;
    return ConsoleCommand {{words + holdArguments, {}, {}, {}}, terminal.program, EndsOf(terminal)};
}

// On Windows velmor-hold.exe runs in the tool's new console and starts the tool there, so that the
// console stays open with its last words. The tool's command line is the very text it would get without
// velmor-hold, which velmor-hold takes as it stands after its marker, never read into words and quoted
// again.
ConsoleCommand OnWindows(const ConsoleFacts& facts, const QString& toolWord, const QString& image)
{
    const QString toolName = FileNameOf(facts.toolPath, PathSeparators::Windows);
    const QString title = ConsoleTitle(toolName, FileNameOf(facts.imagePath, PathSeparators::Windows));
    // The tool's C runtime reads only this word as the tool's path; the system starts the long one.
    const QString toolCommandLine = toolWord + u' ' + QuotedArgument(image) + facts.optionTail;
    const QString titleOption = HoldOption(hold::ConsoleTitleOption);
    const QString marker = HoldOption(hold::CommandLineMarker);
    const QStringList words {facts.holdPath, titleOption, title, toolName, facts.toolPath, marker};
    const QString commandLine = QStringList {QuotedProgram(facts.holdPath), titleOption, QuotedArgument(title),
                                             QuotedArgument(toolName), QuotedArgument(facts.toolPath), marker,
                                             toolCommandLine}
                                    .join(u' ');
    return ConsoleCommand {{words + QStringList {facts.toolPath} + ToolArguments(image, facts.optionTail),
                            commandLine, {}, title},
                           {}};
}

} // namespace

QByteArray LocaleUnderWine(const platform::InheritedLocale& inheritedLocale)
{
    return IsUtf8(inheritedLocale) ? inheritedLocale.name : QByteArrayLiteral("C.UTF-8");
}

std::variant<ConsoleCommand, Failure> BuildConsoleCommand(const ConsoleFacts& facts)
{
    // Without an image the tool would take its first option letter for one.
    if (facts.imagePath.isEmpty())
        return Failure {QCoreApplication::translate("Launch", "No image is chosen."),
                        QCoreApplication::translate("Launch", "Choose an image first with Datei → Öffnen (File → "
                                                              "Open), then press the button again.")};
    // A relative path names whatever file of that name lies in the tool's working folder.
    if (!IsFullPath(facts.imagePath, facts.windowsHost))
        return CannotStartOnImage(facts.imagePath,
                                  QCoreApplication::translate("Launch", "Its path is not a full path, so the tool "
                                                                        "could read another file of that name. "
                                                                        "Choose the image again."));
    // Another file under the chosen name (or one that wine's case-blind lookup finds beside a removed
    // one) is not the image the window shows.
    if (facts.chosenIdentity && facts.imageIdentity != facts.chosenIdentity) {
        const QString image = QDir::toNativeSeparators(facts.imagePath);
        if (!facts.imageIdentity)
            return Failure {QCoreApplication::translate("Launch", "The image is gone:\n%1").arg(image),
                            QCoreApplication::translate("Launch", "It was removed or renamed after it was chosen. "
                                                                  "Choose it again.")};
        return Failure {QCoreApplication::translate("Launch", "The image is not the file that was chosen:\n%1")
                            .arg(image),
                        QCoreApplication::translate("Launch", "Another file has its name now, or it has changed "
                                                              "since it was chosen. Choose it again.")};
    }
    if (facts.toolPath.isEmpty())
        return ToolNotFound(facts.toolFolders, facts.unusedDataHome);
    if (facts.toolError != 0 && !facts.toolLinkTarget.isEmpty())
        return DanglingLink(facts);
    if (facts.toolError != 0)
        return CannotStart(facts.toolPath,
                           platform::SystemErrorText(facts.toolError, QFileInfo(facts.toolPath).fileName()));
    if (std::optional<Failure> failure = WhyOthersCouldChangeTheTool(facts))
        return *failure;
    const QStringList arguments = ToolArguments(facts.imagePath, facts.optionTail);
    if (facts.windowsHost) {
        // The C runtime of an ANSI tool makes its arguments from the whole command line in its code page,
        // the tool's own path included: a letter that becomes another there (a full-width quotation
        // mark becomes a plain one) could split the arguments after it.
        QString toolWord = QuotedProgram(facts.toolPath);
        if (facts.imagePathReading.commandLine == CommandLineKind::Ansi) {
            const std::variant<QString, Failure> word = FirstWordTheToolReads(
                facts.toolPath, facts.toolPathReading, facts.imagePathReading.ansiCodePage);
            if (const auto* failure = std::get_if<Failure>(&word))
                return *failure;
            toolWord = std::get<QString>(word);
        }
        const std::variant<QString, Failure> read
            = PathTheToolReads(facts.imagePath, facts.imagePath, facts.imagePathReading, ToolHost::Windows);
        if (const auto* failure = std::get_if<Failure>(&read))
            return *failure;
        if (facts.holdError != 0)
            return CannotStart(facts.toolPath, QStringLiteral("%1: %2").arg(
                                                   facts.holdPath, platform::SystemErrorText(facts.holdError)));
        return OnWindows(facts, toolWord, std::get<QString>(read));
    }

    std::variant<ConsoleCommand, Failure> tool;
    if (facts.toolKind.kind != WindowsFileKind::NotWindows) {
        // The execute bit means nothing to a Windows program; wine only needs to read it.
        tool = UnderWine(facts, ToolArguments({}, facts.optionTail));
    } else if (facts.toolExecuteError != 0) {
        tool = CannotStart(facts.toolPath,
                           platform::SystemErrorText(facts.toolExecuteError, QFileInfo(facts.toolPath).fileName()));
    } else {
        tool = ConsoleCommand {{QStringList {facts.toolPath} + arguments, {}, {}, {}}, {}};
    }
    const auto* command = std::get_if<ConsoleCommand>(&tool);
    if (!command || !facts.terminal)
        return tool;
    return InTerminal(facts, *facts.terminal, command->command);
}

} // namespace launch
