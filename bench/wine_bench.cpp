// What a Windows tool that reads its arguments in the ANSI code page adds to a click under wine.

#include "bench_areas.h"
#include "bench_fixture.h"

#include "launch/ansi_code_page.h"
#include "launch/console_command.h"
#include "launch/windows_executable.h"
#include "launch/wine_loaders.h"
#include "launch/wine_path.h"
#include "platform/files/native_name.h"
#include "platform/files/program_file.h"
#include "platform/files/short_path.h"
#include "platform/process/program_start.h"
#include "platform/process/wine_facts.h"
#include "platform/program_directory.h"

#include <QFile>

#include <optional>
#include <variant>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// 2b. What a Windows tool that reads its arguments in the ANSI code page adds to a click: its imports
// read, and where the image's path holds a letter outside the code page, one question to wine for the
// short form, against a bare start of the helper through wine that asks the same.

void BM_CommandLineKind(benchmark::State& state)
{
#ifdef WINDOWS_STANDIN
    for (auto _ : state)
        benchmark::DoNotOptimize(launch::CommandLineKindOf(platform::LookAtProgramFile(WINDOWS_STANDIN).bytes));
#else
    state.SkipWithError("mingw-w64 is not installed, so the Windows stand-in was not built");
#endif
}

// Wine with the user's prefix, the helper beside the bench and a file whose name code page 1252 lacks;
// nothing, with the case skipped, where one is missing.
struct WineQuestion {
    QString wine;
    QString helper;
    QStringList environment;
    QString windowsPath;
};

std::optional<WineQuestion> AskableWine(benchmark::State& state)
{
    const QString programDirectory = BenchDirectory(state);
    if (programDirectory.isEmpty())
        return std::nullopt;
    WineQuestion question {launch::WineProgram(platform::FindWineInstallation()),
                           platform::ProgramFilePath(programDirectory, platform::ShortPathHelperName),
                           {},
                           {}};
    const QString prefix = launch::WinePrefixOf(platform::ReadWineSettings());
    const auto dosdevices = platform::ReadDosDevices(prefix);
    if (question.wine.isEmpty() || !dosdevices) {
        state.SkipWithError(qPrintable("no wine, or no wine prefix at " + prefix + ": run wineboot there"));
        return std::nullopt;
    }
    const QString image = fixture->dir.filePath(QStringLiteral("łódź.iso"));
    const auto form = launch::WinePath(platform::WithFoldersResolved(image), launch::WineDrivesOf(dosdevices));
    if (!QFile(image).open(QIODevice::WriteOnly) || !std::holds_alternative<QString>(form)) {
        state.SkipWithError("cannot make the image on a drive of wine");
        return std::nullopt;
    }
    question.windowsPath = std::get<QString>(form);
    question.environment << "WINEPREFIX=" + prefix;
    const platform::InheritedLocale inherited = platform::ReadInheritedLocale();
    const QByteArray locale = launch::LocaleUnderWine(inherited);
    if (locale != inherited.name)
        question.environment << "LC_ALL=" + QString::fromLocal8Bit(locale);
    return question;
}

platform::ShortPath Ask(const WineQuestion& question)
{
    return platform::ShortPathUnderWine(question.wine, question.helper, question.environment, question.windowsPath);
}

void BM_ShortPathUnderWine(benchmark::State& state)
{
    const std::optional<WineQuestion> question = AskableWine(state);
    if (!question)
        return;
    // The first question starts the wineserver, which stays for the next ones.
    if (const platform::ShortPath first = Ask(*question); !first.failure.isEmpty() || !first.sameFile) {
        state.SkipWithError(qPrintable("wine gave no short form: " + first.failure));
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Ask(*question));
}

// The least a question needs: one start of the helper through wine on the path, waited for, its answer
// unread.
void BM_BareWineStart(benchmark::State& state)
{
    const std::optional<WineQuestion> question = AskableWine(state);
    if (!question)
        return;
    QStringList environment;
    for (char** entry = environ; *entry; ++entry)
        environment << QString::fromLocal8Bit(*entry);
    environment << question->environment;
    platform::NativeWords argv({question->wine, question->helper, question->windowsPath});
    platform::NativeWords envp(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = [&] {
        pid_t pid = 0;
        int status = 0;
        return posix_spawn(&pid, argv.data()[0], &actions, nullptr, argv.data(), envp.data()) == 0
               && ::waitpid(pid, &status, 0) == pid;
    };
    if (start()) {
        for (auto _ : state)
            benchmark::DoNotOptimize(start());
    } else {
        state.SkipWithError("posix_spawn of wine failed");
    }
    posix_spawn_file_actions_destroy(&actions);
}

} // namespace

void RegisterWineBenchmarks()
{
    using benchmark::RegisterBenchmark;
    [[maybe_unused]] constexpr auto us = benchmark::kMicrosecond;
    [[maybe_unused]] constexpr auto ms = benchmark::kMillisecond;
    RegisterBenchmark("CommandLineKind", BM_CommandLineKind)->UseRealTime()->Unit(us);
    RegisterBenchmark("ShortPathUnderWine", BM_ShortPathUnderWine)->Iterations(20)->UseRealTime()->Unit(ms);
    RegisterBenchmark("BareWineStart", BM_BareWineStart)->Iterations(20)->UseRealTime()->Unit(ms);
}
