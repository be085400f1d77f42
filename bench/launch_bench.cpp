// Starting the tool against one posix_spawn of it, and the click on "3 GB Image" against a bare button.

#include "bare_spawn.h"
#include "bench_areas.h"
#include "bench_fixture.h"
#include "click_words.h"
#include "wait.h"

#include "launch/console_command.h"
#include "launch/console_facts.h"
#include "launch/launch_tool.h"
#include "platform/files/program_file.h"
#include "platform/process/program_start.h"
#include "platform/process/relay_posix.h"
#include "platform/process/terminal_facts.h"
#include "shell/main_window.h"

#include <QCheckBox>
#include <QFile>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <iostream>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// 2. Starting the tool against one posix_spawn of it.

// The stand-in prints what it got; that goes nowhere, so the tables stay readable.
class QuietStdout {
public:
    QuietStdout()
    {
        std::cout.flush();
        std::fflush(stdout);
        m_saved = ::dup(STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ::dup2(null, STDOUT_FILENO);
        ::close(null);
    }
    ~QuietStdout()
    {
        std::fflush(stdout);
        ::dup2(m_saved, STDOUT_FILENO);
        ::close(m_saved);
    }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int m_saved;
};

// The program at a size: nothing more than at its start, or with this many bytes allocated and touched.
class Ballast {
public:
    explicit Ballast(qint64 bytes) : m_bytes(std::size_t(bytes), '\1') {}

private:
    std::vector<char> m_bytes;
};

// The program reaps its tools from the event loop; a case runs none during its runs.
void ReapStartedTools()
{
    QTest::qWait(0);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
}

void LaunchTool(benchmark::State& state)
{
    const QString programDirectory = BenchDirectory(state);
    if (programDirectory.isEmpty())
        return;
    QuietStdout quiet;
    for (auto _ : state) {
        if (launch::LaunchTool(programDirectory, launch::CheckValue::Checked, launch::CheckValue::Clear, fixture->sparseImage, u'g')) {
            state.SkipWithError("LaunchTool failed: is velmor13f.exe beside the bench?");
            break;
        }
    }
    ReapStartedTools();
}

// The words the click starts, as the program's own builder gives them; empty, with the case skipped,
// when it gives none.
QStringList ClickWords(benchmark::State& state)
{
    const QString programDirectory = BenchDirectory(state);
    if (programDirectory.isEmpty())
        return {};
    const auto words = ClickWords(programDirectory, fixture->sparseImage);
    if (const auto* why = std::get_if<QString>(&words)) {
        state.SkipWithError(qPrintable(*why));
        return {};
    }
    return std::get<QStringList>(words);
}

void PosixSpawn(benchmark::State& state)
{
    const QStringList words = ClickWords(state);
    if (words.isEmpty())
        return;
    QuietStdout quiet;
    BareSpawn spawn(words);
    for (auto _ : state) {
        if (!spawn()) {
            state.SkipWithError("posix_spawn failed");
            break;
        }
    }
}

// velmor-relay beside the bench; empty, with the case skipped, where there is none.
QString RelayBesideTheBench(benchmark::State& state)
{
    const QString relay = platform::ProgramFilePath(BenchDirectory(state), QString::fromLatin1(platform::relay::ProgramName));
    if (::access(QFile::encodeName(relay).constData(), X_OK) == 0)
        return relay;
    state.SkipWithError("no velmor-relay beside the bench");
    return {};
}

// The least a start without a terminal needs: the tool's spawn, and the spawn of the relay that reads its
// error output on once the program has gone (here without its pipes, so it ends at once).
class BareSpawnAndRelay {
public:
    BareSpawnAndRelay(const QStringList& words, const QString& relay)
        : m_tool(words)
        , m_relay({relay, QStringLiteral("off")})
    {
    }
    bool operator()() { return m_tool() && m_relay(); }

private:
    BareSpawn m_tool;
    BareSpawn m_relay;
};

void PosixSpawnAndRelay(benchmark::State& state)
{
    const QStringList words = ClickWords(state);
    const QString relay = RelayBesideTheBench(state);
    if (words.isEmpty() || relay.isEmpty())
        return;
    QuietStdout quiet;
    BareSpawnAndRelay spawn(words, relay);
    for (auto _ : state) {
        if (!spawn()) {
            state.SkipWithError("posix_spawn failed");
            break;
        }
    }
}

// The two halves of the start apart: the facts looked at, and the decision made on them.
void BM_LookAtTheSystem(benchmark::State& state)
{
    const QString programDirectory = BenchDirectory(state);
    const QString tail = *launch::OptionTail(launch::CheckValue::Checked, launch::CheckValue::Clear, u'g');
    for (auto _ : state)
        benchmark::DoNotOptimize(launch::LookAtTheSystem(programDirectory, fixture->sparseImage, tail));
}

void BM_BuildConsoleCommand(benchmark::State& state)
{
    const launch::ConsoleFacts facts = launch::LookAtTheSystem(
        BenchDirectory(state), fixture->sparseImage, *launch::OptionTail(launch::CheckValue::Checked, launch::CheckValue::Clear, u'g'));
    for (auto _ : state)
        benchmark::DoNotOptimize(launch::BuildConsoleCommand(facts));
}

// The program's own spawn of those words: its process group, its descriptors, its reaper.
void BM_StartProgram(benchmark::State& state)
{
    const QStringList words = ClickWords(state);
    if (words.isEmpty())
        return;
    QuietStdout quiet;
    for (auto _ : state) {
        if (platform::StartProgram({words, {}, {}, {}}) != 0) {
            state.SkipWithError("StartProgram failed");
            break;
        }
    }
    ReapStartedTools();
}

// On a desktop the click also takes the display's terminal: the search of every row on PATH, which the
// program makes once a run, against what a click costs once a terminal is known.
void BM_TerminalSearch(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(launch::ChooseTerminal(
            platform::ResolvedPath(platform::FindOnPath(QStringLiteral("x-terminal-emulator"))), platform::FindOnPath));
}

void BM_TerminalOfThisSystem(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(launch::TerminalOfThisSystem());
}

// The whole click on "3 GB Image", through the window, against a bare button that only spawns.
// Offscreen there is no display to dispatch the click, so the program's own work before the spawns is a
// larger share than on X, where velmor_xbench holds the click to 1.05x a bare one.
void BM_Click(benchmark::State& state)
{
    frmMain window;
    window.openImageFromDesktop({fixture->sparseImage, true});
    auto* button = window.findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* optionT = window.findChild<QCheckBox*>(QStringLiteral("Check1"));
    if (!button || !optionT) {
        state.SkipWithError("frmMain has no Command1 or Check1");
        return;
    }
    optionT->setChecked(true);
    QuietStdout quiet;
    for (auto _ : state) {
        button->click();
        // A second press while the tool still works on the image would ask first.
        state.PauseTiming();
        const bool ended = WaitFor(NoChildProcesses, std::chrono::seconds(30));
        state.ResumeTiming();
        if (!ended) {
            state.SkipWithError("the started tool did not end");
            break;
        }
    }
}

// A bare button that starts what a start without a terminal needs at least: the tool and its relay.
void BM_BareButtonClick(benchmark::State& state)
{
    const QStringList words = ClickWords(state);
    const QString relay = RelayBesideTheBench(state);
    if (words.isEmpty() || relay.isEmpty())
        return;
    QuietStdout quiet;
    BareSpawnAndRelay spawn(words, relay);
    QPushButton button(QStringLiteral("3 GB Image"));
    QObject::connect(&button, &QPushButton::clicked, [&spawn] { spawn(); });
    for (auto _ : state)
        button.click();
}

void BM_LaunchTool(benchmark::State& state)
{
    LaunchTool(state);
}

void BM_PosixSpawn(benchmark::State& state)
{
    PosixSpawn(state);
}

void BM_PosixSpawnAndRelay(benchmark::State& state)
{
    PosixSpawnAndRelay(state);
}

void BM_PosixSpawnAndRelay400MB(benchmark::State& state)
{
    const Ballast ballast(400 * MiB);
    PosixSpawnAndRelay(state);
}

void BM_LaunchTool400MB(benchmark::State& state)
{
    const Ballast ballast(400 * MiB);
    LaunchTool(state);
}

void BM_PosixSpawn400MB(benchmark::State& state)
{
    const Ballast ballast(400 * MiB);
    PosixSpawn(state);
}

} // namespace

void RegisterLaunchBenchmarks()
{
    using benchmark::RegisterBenchmark;
    [[maybe_unused]] constexpr auto us = benchmark::kMicrosecond;
    [[maybe_unused]] constexpr auto ms = benchmark::kMillisecond;
    // Each start is a process of its own.
    RegisterBenchmark("LaunchTool", BM_LaunchTool)->Iterations(200)->UseRealTime()->Unit(us);
    RegisterBenchmark("PosixSpawn", BM_PosixSpawn)->Iterations(200)->UseRealTime()->Unit(us);
    RegisterBenchmark("LookAtTheSystem", BM_LookAtTheSystem)->UseRealTime()->Unit(us);
    RegisterBenchmark("BuildConsoleCommand", BM_BuildConsoleCommand)->UseRealTime()->Unit(us);
    RegisterBenchmark("StartProgram", BM_StartProgram)->Iterations(200)->UseRealTime()->Unit(us);
    RegisterBenchmark("TerminalSearch", BM_TerminalSearch)->UseRealTime()->Unit(us);
    RegisterBenchmark("TerminalOfThisSystem", BM_TerminalOfThisSystem)->UseRealTime()->Unit(us);
    RegisterBenchmark("Click", BM_Click)->Iterations(200)->UseRealTime()->Unit(us);
    RegisterBenchmark("BareButtonClick", BM_BareButtonClick)->Iterations(200)->UseRealTime()->Unit(us);
    RegisterBenchmark("LaunchTool400MB", BM_LaunchTool400MB)->Iterations(200)->UseRealTime()->Unit(us);
    RegisterBenchmark("PosixSpawn400MB", BM_PosixSpawn400MB)->Iterations(200)->UseRealTime()->Unit(us);
    RegisterBenchmark("PosixSpawnAndRelay", BM_PosixSpawnAndRelay)->Iterations(200)->UseRealTime()->Unit(us);
    RegisterBenchmark("PosixSpawnAndRelay400MB", BM_PosixSpawnAndRelay400MB)->Iterations(200)->UseRealTime()->Unit(us);
}
