// Each operation of the program against the least the system needs for the same work; the ratios of the
// pairs are printed after the runs.

#include "credits/credits_file.h"
#include "credits/credits_window.h"
#include "image/file_size.h"
#include "image/open_image_command.h"
#include "launch/console_command.h"
#include "launch/console_facts.h"
#include "launch/launch_tool.h"
#include "launch/wine_loaders.h"
#include "launch/wine_path.h"
#include "platform/files/native_name.h"
#include "platform/files/program_file.h"
#include "platform/files/regular_file.h"
#include "platform/files/short_path.h"
#include "platform/process/program_start.h"
#include "platform/process/terminal_facts.h"
#include "platform/process/wine_facts.h"
#include "platform/program_directory.h"
#include "platform/ui/common_dialog.h"
#include "shell/main_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <fcntl.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <iconv.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using launch::CheckValue;

namespace {

constexpr qint64 MiB = 1024 * 1024;

// The files every case works on, made once before the runs.
struct Fixture {
    QTemporaryDir dir;
    QString sparseImage;
    QByteArray sparseImageNative;
    // Two images with disc headers of their own, so that every choice changes what the window shows.
    QString headerImage;
    QString otherHeaderImage;
    QString creditsHalfDir;
    QString creditsFullDir;
    QString creditsHalfFile;
    QString creditsOneLineDir;
    QString creditsOneLineOfWordsDir;
    QString creditsBlankEvery7Dir;
    QString creditsBlankEvery7Text;
};
Fixture* fixture = nullptr;

// CP437 art: double and single frames, shades and blocks, with CR LF, as DOS credits files are drawn.
QByteArray CreditsArt(qint64 size)
{
    const QByteArray lines[] = {
        "\xC9" + QByteArray(76, '\xCD') + "\xBB",
        "\xBA  " + QByteArray(20, '\xB0') + QByteArray(12, '\xB1') + QByteArray(10, '\xB2') + QByteArray(10, '\xDB')
            + "  greets to the scene  " + "\xBA",
        "\xBA \xDA" + QByteArray(20, '\xC4') + "\xBF  \xB3 Velmor \x9A\x81\x84 \xB3  " + QByteArray(20, '\xDC')
            + "      \xBA",
        "\xC8" + QByteArray(76, '\xCD') + "\xBC",
    };
    QByteArray art;
    art.reserve(size + 100);
    for (int i = 0; art.size() < size; ++i)
        art += lines[i % 4] + "\r\n";
    art.truncate(size);
    return art;
}

// The art as one line: without its line ends, and without its blanks as well when words is false, so that
// the line has no place to wrap at a word boundary.
QByteArray CreditsArtOneLine(qint64 size, bool words)
{
    // Line ends and blanks are far less than half of the art.
    QByteArray art = CreditsArt(2 * size).replace("\r\n", "");
    if (!words)
        art.replace(" ", "");
    art.truncate(size);
    return art;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// 1. The image size query against one bare stat.

void BM_FileSize(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FileSize(fixture->sparseImage));
}

void BM_BareStat(benchmark::State& state)
{
    for (auto _ : state) {
        struct stat st {};
        benchmark::DoNotOptimize(::stat(fixture->sparseImageNative.constData(), &st));
        benchmark::DoNotOptimize(st.st_size);
    }
}

// 1b. Choosing an image from the desktop, its disc header read and shown, against the same choice as it
// was before the header: the path as opened, the regular-file check, the name and the size. On bare
// labels; in the shown window until it is painted, as after a drop; and as a start with the image on the
// command line or through Open With, the window made, shown, the image chosen and painted.

// Today's choice without the header, on the window's own controls.
bool ChooseBeforeHeader(platform::CommonDialog& dialog, QLabel& lblName, QLabel& lblSize, const QString& path)
{
    const platform::OpenedPath opened = platform::PathAsOpened(path);
    if (!opened.whyNone.isEmpty() || !opened.path.exact || !platform::WhyNotARegularFile(opened.path.text).isEmpty())
        return false;
    dialog.Accept(opened.path.text);
    lblName.setText(dialog.FileTitle());
    lblSize.setText(FileSize(dialog.FileName()).Text() + QStringLiteral(" bytes"));
    return true;
}

const QString& NextImage(int& i)
{
    return ++i % 2 ? fixture->headerImage : fixture->otherHeaderImage;
}

// The window's parts that a choice writes to.
struct ChoiceWindow {
    QWidget window;
    QLabel* name = new QLabel(&window);
    QLabel* size = new QLabel(&window);
    QLabel* panel = new QLabel(&window);
    platform::CommonDialog* dialog = new platform::CommonDialog(&window);
};

void BM_OpenImageFromDesktop(benchmark::State& state)
{
    ChoiceWindow chosen;
    const ImageDisplay display {*chosen.name, *chosen.size, *chosen.panel};
    int i = 0;
    for (auto _ : state) {
        if (OpenImageFromDesktop(*chosen.dialog, display, {NextImage(i), true})) {
            state.SkipWithError("the image was refused");
            break;
        }
    }
    if (!chosen.panel->text().contains(QLatin1String("GSGE8P")))
        state.SkipWithError("the panel does not show the header");
}

void BM_OpenImageBeforeHeader(benchmark::State& state)
{
    ChoiceWindow chosen;
    int i = 0;
    for (auto _ : state) {
        if (!ChooseBeforeHeader(*chosen.dialog, *chosen.name, *chosen.size, NextImage(i))) {
            state.SkipWithError("the image was refused");
            break;
        }
    }
}

bool ShowAndSettle(QWidget& window);

// The window paints what changed in the next event pass.
void Painted()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void BM_ChooseImageInTheWindow(benchmark::State& state)
{
    frmMain window;
    if (!ShowAndSettle(window)) {
        state.SkipWithError("frmMain was not exposed");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        window.openImageFromDesktop({NextImage(i), true});
        Painted();
    }
    if (!window.accessibleDescription().contains(QLatin1String("GSGE8P")))
        state.SkipWithError("the window does not show the header");
}

void BM_StartWithImage(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        auto window = std::make_unique<frmMain>();
        window->openImageFromDesktop({NextImage(i), true});
        if (!ShowAndSettle(*window)) {
            state.SkipWithError("frmMain was not exposed");
            break;
        }
    }
}

void BM_StartWithImageBeforeHeader(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        auto window = std::make_unique<frmMain>();
        if (!ChooseBeforeHeader(*window->findChild<platform::CommonDialog*>(QStringLiteral("CommonDialog1")),
                                *window->findChild<QLabel*>(QStringLiteral("lblName")),
                                *window->findChild<QLabel*>(QStringLiteral("lblSize")), NextImage(i))
            || !ShowAndSettle(*window)) {
            state.SkipWithError("the image was refused, or frmMain was not exposed");
            break;
        }
    }
}

void BM_ChooseImageInTheWindowBeforeHeader(benchmark::State& state)
{
    frmMain window;
    if (!ShowAndSettle(window)) {
        state.SkipWithError("frmMain was not exposed");
        return;
    }
    auto* dialog = window.findChild<platform::CommonDialog*>(QStringLiteral("CommonDialog1"));
    auto* lblName = window.findChild<QLabel*>(QStringLiteral("lblName"));
    auto* lblSize = window.findChild<QLabel*>(QStringLiteral("lblSize"));
    int i = 0;
    for (auto _ : state) {
        if (!ChooseBeforeHeader(*dialog, *lblName, *lblSize, NextImage(i))) {
            state.SkipWithError("the image was refused");
            break;
        }
        Painted();
    }
}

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

// The bench's own folder, where the stand-in lies; empty, with the case skipped, when there is none.
QString BenchDirectory(benchmark::State& state)
{
    const auto directory = platform::ProgramDirectory();
    if (const auto* failure = std::get_if<platform::Failure>(&directory)) {
        state.SkipWithError(qPrintable(failure->what + u' ' + failure->why));
        return {};
    }
    return std::get<QString>(directory);
}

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
        if (launch::LaunchTool(programDirectory, CheckValue::Checked, CheckValue::Clear, fixture->sparseImage, u'g')) {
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
    const auto built = launch::BuildConsoleCommand(launch::LookAtTheSystem(
        programDirectory, fixture->sparseImage, *launch::OptionTail(CheckValue::Checked, CheckValue::Clear, u'g')));
    if (const auto* failure = std::get_if<platform::Failure>(&built)) {
        state.SkipWithError(qPrintable(failure->what + u' ' + failure->why));
        return {};
    }
    return std::get<launch::ConsoleCommand>(built).command.words;
}

// The least a start needs: one posix_spawn of those words, with the same null input as the tool gets
// (or the stand-in would wait for Enter), without waiting for it.
class BareSpawn {
public:
    explicit BareSpawn(const QStringList& words) : m_argv(words)
    {
        posix_spawn_file_actions_init(&m_actions);
        posix_spawn_file_actions_addopen(&m_actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    ~BareSpawn()
    {
        for (const pid_t pid : m_children)
            ::waitpid(pid, nullptr, 0);
        posix_spawn_file_actions_destroy(&m_actions);
    }
    BareSpawn(const BareSpawn&) = delete;
    BareSpawn& operator=(const BareSpawn&) = delete;

    bool operator()()
    {
        pid_t pid = 0;
        if (posix_spawn(&pid, m_argv.data()[0], &m_actions, nullptr, m_argv.data(), environ) != 0)
            return false;
        m_children.push_back(pid);
        return true;
    }

private:
    platform::NativeWords m_argv;
    posix_spawn_file_actions_t m_actions;
    std::vector<pid_t> m_children;
};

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

// The two halves of the start apart: the facts looked at, and the decision made on them.
void BM_LookAtTheSystem(benchmark::State& state)
{
    const QString programDirectory = BenchDirectory(state);
    const QString tail = *launch::OptionTail(CheckValue::Checked, CheckValue::Clear, u'g');
    for (auto _ : state)
        benchmark::DoNotOptimize(launch::LookAtTheSystem(programDirectory, fixture->sparseImage, tail));
}

void BM_BuildConsoleCommand(benchmark::State& state)
{
    const launch::ConsoleFacts facts = launch::LookAtTheSystem(
        BenchDirectory(state), fixture->sparseImage, *launch::OptionTail(CheckValue::Checked, CheckValue::Clear, u'g'));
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
        if (platform::StartProgram({words, {}, {}}) != 0) {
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
    for (auto _ : state)
        button->click();
    ReapStartedTools();
}

void BM_BareButtonClick(benchmark::State& state)
{
    const QStringList words = ClickWords(state);
    if (words.isEmpty())
        return;
    QuietStdout quiet;
    BareSpawn spawn(words);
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

// 3. The main window against a bare one with as many widgets, menus and actions.

// Shown and painted: the offscreen platform exposes a window, and so paints it, in the next event pass.
bool ShowAndSettle(QWidget& window)
{
    window.show();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return window.windowHandle() && window.windowHandle()->isExposed();
}

void BM_frmMainShow(benchmark::State& state)
{
    for (auto _ : state) {
        auto window = std::make_unique<frmMain>();
        if (!ShowAndSettle(*window)) {
            state.SkipWithError("frmMain was not exposed");
            break;
        }
    }
}

void CopyMenus(const QList<QAction*>& from, QWidget& into)
{
    for (QAction* action : from) {
        if (QMenu* menu = action->menu()) {
            auto* copy = new QMenu(action->text(), &into);
            into.addAction(copy->menuAction());
            CopyMenus(menu->actions(), *copy);
        } else {
            into.addAction(new QAction(action->text(), &into));
        }
    }
}

void BM_BareMainWindowShow(benchmark::State& state)
{
    // A frmMain kept for the run: its menu tree is copied, its widgets counted.
    frmMain model;
    const qsizetype modelWidgets = model.findChildren<QWidget*>().size();
    for (auto _ : state) {
        auto window = std::make_unique<QMainWindow>();
        CopyMenus(model.menuBar()->actions(), *window->menuBar());
        auto* client = new QWidget(window.get());
        window->setCentralWidget(client);
        for (qsizetype i = window->findChildren<QWidget*>().size(); i < modelWidgets; ++i)
            new QLabel(QStringLiteral("Label"), client);
        window->setFixedSize(model.size());
        if (!ShowAndSettle(*window)) {
            state.SkipWithError("the bare window was not exposed");
            break;
        }
    }
    state.counters["widgets"] = double(modelWidgets);
}

// 4. Loading the credits text against reading the bytes and decoding them with iconv alone.

// glibc keeps freed memory or gives it back depending on how much was in use at once and on what earlier
// cases left in the heap. Giving it all back after each run makes every run touch fresh pages, as a
// load in the program does, whatever ran before.
void StartCold(benchmark::State& state)
{
#ifdef __GLIBC__
    state.PauseTiming();
    ::malloc_trim(0);
    state.ResumeTiming();
#else
    Q_UNUSED(state);
#endif
}

// One read of the whole file, one conversion of all of it.
QString ReadAndIconv(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    ::fstat(fd, &st);
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
    const ssize_t count = ::read(fd, bytes.data(), size_t(bytes.size()));
    ::close(fd);
    if (count != bytes.size())
        return {};

    const iconv_t converter = ::iconv_open("UTF-16LE", "CP437");
    QString text(bytes.size(), Qt::Uninitialized);
    char* in = bytes.data();
    size_t inLeft = size_t(bytes.size());
    char* out = reinterpret_cast<char*>(text.data());
    size_t outLeft = size_t(text.size()) * sizeof(QChar);
    ::iconv(converter, &in, &inLeft, &out, &outLeft);
    ::iconv_close(converter);
    return text;
}

void BM_LoadCreditsTextHalfLimit(benchmark::State& state)
{
    for (auto _ : state) {
        auto text = LoadCreditsText(fixture->creditsHalfDir);
        if (!std::holds_alternative<QString>(text)) {
            state.SkipWithError("LoadCreditsText failed");
            break;
        }
        benchmark::DoNotOptimize(std::get<QString>(text).size());
        StartCold(state);
    }
    state.SetBytesProcessed(state.iterations() * (CreditsFileLimit / 2));
}

void BM_IconvOnlyCreditsHalfLimit(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(fixture->creditsHalfFile);
    for (auto _ : state) {
        if (ReadAndIconv(path).size() != (CreditsFileLimit / 2)) {
            state.SkipWithError("the credits file was not read whole");
            break;
        }
        StartCold(state);
    }
    state.SetBytesProcessed(state.iterations() * (CreditsFileLimit / 2));
}

// 5. The whole credits window, half the size limit against the limit, and a file at the limit that is one
// line, of words or without a single blank, against one of lines.

void ShowCredits(benchmark::State& state, const QString& programDirectory)
{
    for (auto _ : state) {
        QPointer<frmGreets> window;
        if (ShowCreditsWindow(window, programDirectory)) {
            state.SkipWithError("ShowCreditsWindow failed");
            break;
        }
        if (!ShowAndSettle(*window)) {
            state.SkipWithError("the credits window was not exposed");
            break;
        }
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (window) {
            state.SkipWithError("the closed credits window was not deleted");
            break;
        }
    }
}

void BM_ShowCreditsWindowHalfLimit(benchmark::State& state)
{
    ShowCredits(state, fixture->creditsHalfDir);
}

void BM_ShowCreditsWindowAtLimit(benchmark::State& state)
{
    ShowCredits(state, fixture->creditsFullDir);
}

void BM_ShowCreditsWindowOneLineAtLimit(benchmark::State& state)
{
    ShowCredits(state, fixture->creditsOneLineDir);
}

void BM_ShowCreditsWindowOneLineOfWordsAtLimit(benchmark::State& state)
{
    ShowCredits(state, fixture->creditsOneLineOfWordsDir);
}

// 6. The credits window against a bare plain text edit of its box's size and font that sets the same text
// the usual way (setPlainText, then show); both start from the text in memory: a line of a MiB with a blank
// every 7 bytes, which either box lays out whole.

void BM_ShowCreditsWindowBlankEvery7AtLimit(benchmark::State& state)
{
    for (auto _ : state) {
        frmGreets window(fixture->creditsBlankEvery7Text);
        if (!ShowAndSettle(window)) {
            state.SkipWithError("the credits window was not exposed");
            break;
        }
    }
}

void BM_BareCreditsBoxBlankEvery7AtLimit(benchmark::State& state)
{
    // A credits window kept for the run, for its box's size and font.
    const frmGreets model {QString()};
    const auto* box = model.findChild<QPlainTextEdit*>(QStringLiteral("txtGreets"));
    for (auto _ : state) {
        QPlainTextEdit bare;
        bare.resize(box->size());
        bare.setFont(box->font());
        bare.setPlainText(fixture->creditsBlankEvery7Text);
        if (!ShowAndSettle(bare)) {
            state.SkipWithError("the bare box was not exposed");
            break;
        }
    }
}

// Shows each table as the console does and keeps each case's real time a run, in seconds.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.error_occurred || run.iterations == 0)
                continue;
            const double seconds = run.real_accumulated_time / double(run.iterations);
            if (run.run_type == Run::RT_Iteration)
                m_times[run.run_name.function_name].push_back(seconds);
            else if (run.aggregate_name == "median")
                m_medians[run.run_name.function_name] = seconds;
        }
    }

    std::optional<double> seconds(const std::string& name) const
    {
        if (auto median = m_medians.find(name); median != m_medians.end())
            return median->second;
        auto times = m_times.find(name);
        if (times == m_times.end())
            return std::nullopt;
        double sum = 0;
        for (double t : times->second)
            sum += t;
        return sum / double(times->second.size());
    }

private:
    std::map<std::string, std::vector<double>> m_times;
    std::map<std::string, double> m_medians;
};

struct Pair {
    const char* a;
    const char* b;
    double goal;
    const char* goalText;
};

std::string Readable(double seconds)
{
    char text[32];
    if (seconds < 1e-6)
        std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
    else if (seconds < 1e-3)
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    else
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    return text;
}

void PrintRatios(const RatioReporter& reporter)
{
    const Pair pairs[] = {
        {"FileSize", "BareStat", 1.5, "within 1.5x"},
        {"StartWithImage", "StartWithImageBeforeHeader", 1.1, "within 1.1x"},
        // A choice in a shown window is tens of microseconds: the header's read (a look, an open, a read of
        // 0x440 bytes, a close, the title's decoding) adds a few, the panel's painting about as much again.
        {"ChooseImageInTheWindow", "ChooseImageInTheWindowBeforeHeader", 2.0, "tens of microseconds more, within 2x"},
        {"OpenImageFromDesktop", "OpenImageBeforeHeader", 2.0, "a few microseconds more, within 2x"},
        {"LaunchTool", "PosixSpawn", 1.5, "within 1.5x"},
        {"LaunchTool400MB", "PosixSpawn400MB", 1.5, "within 1.5x"},
        {"LaunchTool400MB", "LaunchTool", 1.2, "no growth with size, within 1.2x"},
        {"Click", "BareButtonClick", 1.05, "within 1.05x"},
        {"StartProgram", "PosixSpawn", 1.05, "within 1.05x"},
        {"BuildConsoleCommand", "PosixSpawn", 0.05, "a small part of a spawn, under 0.05x"},
        {"TerminalOfThisSystem", "TerminalSearch", 0.5, "a fraction of the search, under 0.5x"},
        {"CommandLineKind", "PosixSpawn", 0.25, "a small part of a spawn, under 0.25x"},
        {"ShortPathUnderWine", "BareWineStart", 1.2, "within 1.2x"},
        {"frmMainShow", "BareMainWindowShow", 1.5, "within 1.5x"},
        {"LoadCreditsTextHalfLimit", "IconvOnlyCreditsHalfLimit", 2.0, "within 2x"},
        {"ShowCreditsWindowAtLimit", "ShowCreditsWindowHalfLimit", 2.5, "about 2x, at most 2.5x"},
        {"ShowCreditsWindowOneLineAtLimit", "ShowCreditsWindowOneLineOfWordsAtLimit", 1.5, "within 1.5x"},
        // The bare box lays the line out twice, at its first width and at its shown one; the window once.
        {"ShowCreditsWindowBlankEvery7AtLimit", "BareCreditsBoxBlankEvery7AtLimit", 0.75, "about 0.55x, within 0.75x"},
    };
    std::cout << "\nRatios (real time a run):\n";
    for (const Pair& pair : pairs) {
        const auto a = reporter.seconds(pair.a);
        const auto b = reporter.seconds(pair.b);
        if (!a || !b || *b <= 0) {
            std::cout << "ratio " << pair.a << "/" << pair.b << ": not run\n";
            continue;
        }
        const double ratio = *a / *b;
        char line[256];
        std::snprintf(line, sizeof line, "ratio %s/%s = %.2f (%s / %s; goal %s): %s\n", pair.a, pair.b, ratio,
                      Readable(*a).c_str(), Readable(*b).c_str(), pair.goalText,
                      ratio <= pair.goal ? "ok" : "over goal");
        std::cout << line;
    }
    std::cout.flush();
}

struct Limit {
    const char* name;
    double seconds;
    const char* goalText;
};

void PrintLimits(const RatioReporter& reporter)
{
    // A file at the limit that is one line is laid out whole, whatever it holds.
    const Limit limits[] = {
        {"ShowCreditsWindowOneLineAtLimit", 0.5, "well under a second, under 0.5 s"},
        {"ShowCreditsWindowOneLineOfWordsAtLimit", 0.5, "well under a second, under 0.5 s"},
    };
    std::cout << "\nTimes (real time a run):\n";
    for (const Limit& limit : limits) {
        const auto seconds = reporter.seconds(limit.name);
        if (!seconds) {
            std::cout << "time " << limit.name << ": not run\n";
            continue;
        }
        char line[256];
        std::snprintf(line, sizeof line, "time %s = %s (goal %s): %s\n", limit.name, Readable(*seconds).c_str(),
                      limit.goalText, *seconds <= limit.seconds ? "ok" : "over goal");
        std::cout << line;
    }
    std::cout.flush();
}

// The offscreen platform warns that it cannot raise a window each time the credits window is shown.
void QuietPlatformWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::cerr << qPrintable(qFormatLogMessage(type, context, message)) << std::endl;
}

} // namespace

int main(int argc, char** argv)
{
    // Under a real display the tool would open a terminal window a start.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    qInstallMessageHandler(QuietPlatformWarnings);
    QApplication app(argc, argv);

    Fixture files;
    if (!files.dir.isValid()) {
        std::cerr << "no temporary directory\n";
        return 1;
    }
    // The stand-in appends to its record a start; it must not write beside itself.
    qputenv("VELMOR_STANDIN_RECORD", QFile::encodeName(files.dir.filePath(QStringLiteral("velmor13f.record"))));

    files.sparseImage = files.dir.filePath(QStringLiteral("sparse.gcm"));
    files.sparseImageNative = QFile::encodeName(files.sparseImage);
    QFile sparse(files.sparseImage);
    if (!sparse.open(QIODevice::WriteOnly) || !sparse.resize(5 * 1024 * MiB)) {
        std::cerr << "cannot make the 5 GiB sparse file\n";
        return 1;
    }
    sparse.close();
    // 5 GiB GCiSO images, sparse after their disc headers.
    files.headerImage = files.dir.filePath(QStringLiteral("Super Game.iso"));
    files.otherHeaderImage = files.dir.filePath(QStringLiteral("Super Game 2.iso"));
    for (const QString& path : {files.headerImage, files.otherHeaderImage}) {
        QByteArray header(0x440, '\0');
        header.replace(0, 6, "GSGE8P").replace(0x1C, 4, "\xC2\x33\x9F\x3D").replace(0x20, 10, "Super Game");
        header[6] = path == files.headerImage ? '\0' : '\1';
        QFile image(path);
        if (!image.open(QIODevice::WriteOnly) || image.write(header) != header.size() || !image.resize(5 * 1024 * MiB)) {
            std::cerr << "cannot make the images with a disc header\n";
            return 1;
        }
    }

    files.creditsHalfDir = files.dir.filePath(QStringLiteral("creditsHalf"));
    files.creditsFullDir = files.dir.filePath(QStringLiteral("creditsFull"));
    files.creditsHalfFile = files.creditsHalfDir + QStringLiteral("/Credits.txt");
    files.creditsOneLineDir = files.dir.filePath(QStringLiteral("creditsOneLine"));
    files.creditsOneLineOfWordsDir = files.dir.filePath(QStringLiteral("creditsOneLineOfWords"));
    files.creditsBlankEvery7Dir = files.dir.filePath(QStringLiteral("creditsBlankEvery7"));
    if (!QDir().mkpath(files.creditsHalfDir) || !QDir().mkpath(files.creditsFullDir)
        || !QDir().mkpath(files.creditsOneLineDir) || !QDir().mkpath(files.creditsOneLineOfWordsDir)
        || !QDir().mkpath(files.creditsBlankEvery7Dir)
        || !WriteFile(files.creditsHalfFile, CreditsArt((CreditsFileLimit / 2)))
        || !WriteFile(files.creditsFullDir + QStringLiteral("/Credits.txt"), CreditsArt(CreditsFileLimit))
        || !WriteFile(files.creditsOneLineDir + QStringLiteral("/Credits.txt"), CreditsArtOneLine(CreditsFileLimit, false))
        || !WriteFile(files.creditsOneLineOfWordsDir + QStringLiteral("/Credits.txt"),
                      CreditsArtOneLine(CreditsFileLimit, true))
        || !WriteFile(files.creditsBlankEvery7Dir + QStringLiteral("/Credits.txt"),
                      QByteArray("greets ").repeated(CreditsFileLimit / 7 + 1).first(CreditsFileLimit))) {
        std::cerr << "cannot write the credits files\n";
        return 1;
    }
    auto blankEvery7 = LoadCreditsText(files.creditsBlankEvery7Dir);
    if (!std::holds_alternative<QString>(blankEvery7)) {
        std::cerr << "cannot load the credits file with a blank every 7 bytes\n";
        return 1;
    }
    files.creditsBlankEvery7Text = std::get<QString>(std::move(blankEvery7));
    fixture = &files;

    using benchmark::RegisterBenchmark;
    constexpr auto us = benchmark::kMicrosecond;
    constexpr auto ms = benchmark::kMillisecond;
    RegisterBenchmark("FileSize", BM_FileSize);
    RegisterBenchmark("BareStat", BM_BareStat);
    RegisterBenchmark("OpenImageFromDesktop", BM_OpenImageFromDesktop)->UseRealTime()->Unit(us);
    RegisterBenchmark("OpenImageBeforeHeader", BM_OpenImageBeforeHeader)->UseRealTime()->Unit(us);
    RegisterBenchmark("StartWithImage", BM_StartWithImage)->UseRealTime()->Unit(us);
    RegisterBenchmark("StartWithImageBeforeHeader", BM_StartWithImageBeforeHeader)->UseRealTime()->Unit(us);
    RegisterBenchmark("ChooseImageInTheWindow", BM_ChooseImageInTheWindow)->UseRealTime()->Unit(us);
    RegisterBenchmark("ChooseImageInTheWindowBeforeHeader", BM_ChooseImageInTheWindowBeforeHeader)
        ->UseRealTime()
        ->Unit(us);
    // Each start is a process of its own.
    RegisterBenchmark("LaunchTool", BM_LaunchTool)->Iterations(200)->UseRealTime()->Unit(us);
    RegisterBenchmark("PosixSpawn", BM_PosixSpawn)->Iterations(200)->UseRealTime()->Unit(us);
    RegisterBenchmark("LookAtTheSystem", BM_LookAtTheSystem)->UseRealTime()->Unit(us);
    RegisterBenchmark("BuildConsoleCommand", BM_BuildConsoleCommand)->UseRealTime()->Unit(us);
    RegisterBenchmark("StartProgram", BM_StartProgram)->Iterations(200)->UseRealTime()->Unit(us);
    RegisterBenchmark("CommandLineKind", BM_CommandLineKind)->UseRealTime()->Unit(us);
    RegisterBenchmark("ShortPathUnderWine", BM_ShortPathUnderWine)->Iterations(20)->UseRealTime()->Unit(ms);
    RegisterBenchmark("BareWineStart", BM_BareWineStart)->Iterations(20)->UseRealTime()->Unit(ms);
    RegisterBenchmark("TerminalSearch", BM_TerminalSearch)->UseRealTime()->Unit(us);
    RegisterBenchmark("TerminalOfThisSystem", BM_TerminalOfThisSystem)->UseRealTime()->Unit(us);
    RegisterBenchmark("Click", BM_Click)->Iterations(200)->UseRealTime()->Unit(us);
    RegisterBenchmark("BareButtonClick", BM_BareButtonClick)->Iterations(200)->UseRealTime()->Unit(us);
    RegisterBenchmark("LaunchTool400MB", BM_LaunchTool400MB)->Iterations(200)->UseRealTime()->Unit(us);
    RegisterBenchmark("PosixSpawn400MB", BM_PosixSpawn400MB)->Iterations(200)->UseRealTime()->Unit(us);
    RegisterBenchmark("frmMainShow", BM_frmMainShow)->UseRealTime()->Unit(us);
    RegisterBenchmark("BareMainWindowShow", BM_BareMainWindowShow)->UseRealTime()->Unit(us);
    RegisterBenchmark("LoadCreditsTextHalfLimit", BM_LoadCreditsTextHalfLimit)->UseRealTime()->Unit(ms);
    RegisterBenchmark("IconvOnlyCreditsHalfLimit", BM_IconvOnlyCreditsHalfLimit)->UseRealTime()->Unit(ms);
    RegisterBenchmark("ShowCreditsWindowHalfLimit", BM_ShowCreditsWindowHalfLimit)->Iterations(3)->UseRealTime()->Unit(ms);
    RegisterBenchmark("ShowCreditsWindowAtLimit", BM_ShowCreditsWindowAtLimit)->Iterations(3)->UseRealTime()->Unit(ms);
    RegisterBenchmark("ShowCreditsWindowOneLineAtLimit", BM_ShowCreditsWindowOneLineAtLimit)
        ->Iterations(3)
        ->UseRealTime()
        ->Unit(ms);
    RegisterBenchmark("ShowCreditsWindowOneLineOfWordsAtLimit", BM_ShowCreditsWindowOneLineOfWordsAtLimit)
        ->Iterations(3)
        ->UseRealTime()
        ->Unit(ms);
    RegisterBenchmark("ShowCreditsWindowBlankEvery7AtLimit", BM_ShowCreditsWindowBlankEvery7AtLimit)
        ->Iterations(3)
        ->UseRealTime()
        ->Unit(ms);
    RegisterBenchmark("BareCreditsBoxBlankEvery7AtLimit", BM_BareCreditsBoxBlankEvery7AtLimit)
        ->Iterations(3)
        ->UseRealTime()
        ->Unit(ms);

    RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                 : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintRatios(reporter);
    PrintLimits(reporter);
    fixture = nullptr;
    return 0;
}
