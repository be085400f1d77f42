/*
 * Starts the tool on a chosen image and keeps track of it until it is gone. A start goes through
 * the options, the question about a run on the same image, a look at the system, the command, the
 * marker and the process, and ends with a row in the list of running starts. That list lives as
 * long as the program: later starts read it and the watch's callback shortens it. It has no lock,
 * so starts and callbacks belong on one thread.
 */
#include "launch/launch_tool.h"

#include "launch/cannot_start.h"
#include "launch/console_command.h"
#include "launch/console_facts.h"
#include "launch/running_starts.h"
#include "launch/terminal_failure.h"
#include "platform/process/program_start.h"
#include "platform/text/system_error.h"

#include <QFileInfo>

#include <chrono>

namespace launch {
namespace {

// The starts of this program whose started program still runs.
QList<RunningStart>& RunningStarts()
{
    static QList<RunningStart> running;
    return running;
}

// How the start is watched: a terminal for a failure before velmor-hold began in it, a tool without a
// terminal for a failure soon after its start; neither shows anywhere else. The tool's error output also
// goes on to the program's own, where it went when nobody watched it.
platform::ProgramWatch WatchOf(const ConsoleCommand& start, const ConsoleFacts& facts, const LaterFailure& laterFailure)
{
    if (!start.terminal.isEmpty()) {
        // The callbacks can run long after the caller's start and facts are gone, so they hold
        // copies of what they need.
        return {.marker = facts.markerPath,
                .passErrorsOn = false,
                .ended = [terminal = start.terminal, ends = start.terminalEnds, laterFailure](
                    platform::ProgramEnd end, bool holdBegan, const QByteArray& errors) {
                    if (const std::optional<platform::Failure> failure
                        = TerminalFailure(terminal, ends, end, holdBegan, errors);
                        failure && laterFailure)
                        laterFailure(*failure);
                },
                .gone = {}};
    }
    // The clock starts here, just before the process does, so the time taken by the start itself
    // counts as running time. A steady clock keeps changes of the system's time out of it.
    return {.marker = {},
            .passErrorsOn = true,
            .ended = [tool = facts.toolPath, laterFailure, started = std::chrono::steady_clock::now()](
                platform::ProgramEnd end, bool, const QByteArray& errors) {
                const auto ranFor = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - started);
                if (const std::optional<platform::Failure> failure = EarlyToolFailure(tool, end, ranFor, errors);
                    failure && laterFailure)
                    laterFailure(*failure);
            },
            .gone = {}};
}

} // namespace

std::optional<platform::Failure> LaunchTool(const QString& programDirectory, CheckValue optionT, CheckValue optionS,
                                            const ChosenImage& image, QChar modeLetter,
                                            const LaterFailure& laterFailure, const StartOnceMore& startOnceMore)
{
    // With the empty answer source wine is asked within this call, which waits for it.
    auto outcome
        = LaunchToolWhenAnswered(programDirectory, optionT, optionS, image, modeLetter, {}, laterFailure, startOnceMore);
    if (auto* failure = std::get_if<platform::Failure>(&outcome))
        return std::move(*failure);
    return std::nullopt;
}

// The monostate is returned alike for a start that was made, a grayed box and a second start that
// was declined.
std::variant<std::monostate, platform::Failure, WineQuestionsFirst>
LaunchToolWhenAnswered(const QString& programDirectory, CheckValue optionT, CheckValue optionS,
                       const ChosenImage& image, QChar modeLetter, const WineAnswerSource& answers,
                       const LaterFailure& laterFailure, const StartOnceMore& startOnceMore)
{
    const std::optional<QString> tail = OptionTail(optionT, optionS, modeLetter);
    if (!tail)
        return std::monostate {};
    if (const std::optional<RunningStart> running = StillRunningOn(RunningStarts(), image.path, image.identity);
        running && startOnceMore && !startOnceMore(StartOnceMoreQuestion(ToolFileName, *running)))
        return std::monostate {};
    ConsoleFacts facts = LookAtTheSystem(programDirectory, image.path, *tail, answers);
    // This return comes before the marker is made, so no file is left behind while the caller gets
    // the answers.
    if (!facts.unanswered.isEmpty())
        return WineQuestionsFirst {facts.unanswered};
    facts.chosenIdentity = image.identity;
    std::variant<ConsoleCommand, platform::Failure> built = BuildConsoleCommand(facts);
    // Only a start that will happen gets the marker; the words then name it.
    if (std::holds_alternative<ConsoleCommand>(built) && facts.terminal) {
        MakeStartMarkerFor(facts);
        built = BuildConsoleCommand(facts);
    }
    if (const auto* failure = std::get_if<platform::Failure>(&built)) {
        // The second build can fail too, when the marker may already exist; after a failed first
        // build the path is still empty.
        platform::RemoveStartMarker(facts.markerPath);
        return *failure;
    }
    const ConsoleCommand& start = std::get<ConsoleCommand>(built);
    platform::ProgramWatch watch = WatchOf(start, facts, laterFailure);
    static quint64 lastId = 0;
    const quint64 id = ++lastId;
    // Removal goes by id, not by image: where starts 1 and 2 both run on one image and 1 ends, the
    // row of 2 stays.
    watch.gone = [id] { RunningStarts().removeIf([id](const RunningStart& running) { return running.id == id; }); };
    if (const int error = platform::StartProgram(start.command, std::move(watch)))
        return CannotStart(facts.toolPath, platform::SystemErrorText(error, QFileInfo(facts.toolPath).fileName()));
    // Added only once the start has succeeded, so a failed one leaves no row to ask about.
    RunningStarts().append({id, image.path, image.identity, QTime::currentTime(),
                            !start.terminal.isEmpty() || facts.windowsHost});
    return std::monostate {};
}

} // namespace launch
