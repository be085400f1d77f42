#include "dialog_driver.h"
#include "launch/launch_tool.h"
#include "launch/tool_command.h"
#include "platform/process/program_start.h"
#include "platform/program_directory.h"
#include "platform/ui/failure_report.h"

using launch::CheckValue;
using launch::LaterFailure;
using launch::LaunchTool;
using launch::StartOnceMore;
using launch::ToolFileName;
using launch::WindowsCommandLine;
using platform::ProgramFilePath;

#include "file_fixtures.h"
#include "platform_facts.h"
#include "platform/text/system_error.h"
#include "standin_record.h"

#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

class tst_LaunchTool : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void imagePathReachesTheToolWhole_data();
    void imagePathReachesTheToolWhole();
    void noFullPathStartsNothing_data();
    void noFullPathStartsNothing();
    void grayedBoxStartsNothing();
    void everyClickStartsOneMore();
    void toolThatCannotStart_data();
    void toolThatCannotStart();
    void toolIsTakenFrom_data();
    void toolIsTakenFrom();
    void failureIsReportedAndTheProgramRunsOn();
#ifdef Q_OS_WIN
    void missingHoldStartsNothing_windows();
#endif
    void manyClicksLeaveNoZombieNorDescriptor();
    // Sessions, process groups and inherited descriptors are POSIX's; a Windows tool gets a console of its
    // own, with its own standard handles.
#ifndef Q_OS_WIN
    void toolIsOutOfTheProgramsReach_data();
    void toolIsOutOfTheProgramsReach();
    void toolGetsOutputsWhereTheProgramHasNone_posix();
    // A failure without a terminal, and the marker that tells a terminal's failure from the tool's.
    void earlyFailureIsShownWithItsLastLines_posix();
    void toolThatEndsBeforeItIsWatchedIsReportedAndReaped_posix();
    void toolOutlivesTheProgram_posix();
    void toolOutlivesAKilledProgram_posix_data();
    void toolOutlivesAKilledProgram_posix();
    void secondStartOnOneImageAsksFirst_posix();
#endif

private:
    QTemporaryDir m_userData;
};

namespace {

// The children of this process that have not been reaped yet, zombies included. Windows has no
// zombies: a started program is nobody's child once its handles are closed.
QByteArray Children()
{
    QFile children(QStringLiteral("/proc/self/task/%1/children").arg(QCoreApplication::applicationPid()));
    return children.open(QIODevice::ReadOnly) ? children.readAll().trimmed() : QByteArray();
}

// The open descriptors on Linux; on Windows, the number of open handles.
QStringList OpenDescriptors()
{
#ifdef Q_OS_WIN
    DWORD count = 0;
    GetProcessHandleCount(GetCurrentProcess(), &count);
    return {QString::number(count)};
#else
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System, QDir::Name);
#endif
}

#ifndef Q_OS_WIN
// A shell script as the tool in folder, which it writes its findings beside; its path.
QString ScriptTool(const QTemporaryDir& folder, const QByteArray& body)
{
    const QString tool = folder.filePath("velmor13f.exe");
    QFile script(tool);
    if (!script.open(QIODevice::WriteOnly) || script.write("#!/bin/sh\n" + body) < 0)
        return {};
    script.close();
    return QFile::setPermissions(tool, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)
               ? tool
               : QString();
}

// The test's error output is fd for as long as this lives.
class ErrorOutputReplaced {
public:
    explicit ErrorOutputReplaced(int fd) : m_saved(::dup(STDERR_FILENO)) { ::dup2(fd, STDERR_FILENO); }
    ~ErrorOutputReplaced()
    {
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
    ErrorOutputReplaced(const ErrorOutputReplaced&) = delete;
    ErrorOutputReplaced& operator=(const ErrorOutputReplaced&) = delete;

private:
    int m_saved;
};
#endif

} // namespace

// Removes a copy of the stand-in, once it has ended where it runs: Windows keeps a running program's file.
bool RemovedOnceEnded(const QString& path)
{
    return QTest::qWaitFor([&] { return !QFileInfo(path).isFile() || QFile::remove(path); }, 30000);
}

// The test's own folder, where the stand-in lies.
QString ProgramDirectory()
{
    return std::get<QString>(platform::ProgramDirectory());
}

// The user's data folder is a scratch one, made afresh, so that a tool kept in the real one never starts
// here: XDG_DATA_HOME on POSIX; on Windows, where it is a known folder of the system, Qt's test mode of it.
void tst_LaunchTool::initTestCase()
{
#ifdef Q_OS_WIN
    QStandardPaths::setTestModeEnabled(true);
    QDir(platform::UserDataDirectory()).removeRecursively();
#else
    QVERIFY(m_userData.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_userData.path()));
#endif
    QVERIFY(QDir().mkpath(platform::UserDataDirectory()));
}

void tst_LaunchTool::cleanupTestCase()
{
#ifdef Q_OS_WIN
    QDir(platform::UserDataDirectory()).removeRecursively();
#endif
}

void tst_LaunchTool::imagePathReachesTheToolWhole_data()
{
    QTest::addColumn<QString>("image");
    for (const QString image : {"/img/disc.gcm", "/My Images/a  b\tc.iso", R"(/x/"q" 'r' & ; | $(touch pwned) `id` > out.gcm)",
                                "/x/-rf", "/Bilder/Größe Ölfaß 日本.iso"})
        QTest::newRow(qPrintable(image)) << facts::FullPath(image);
}

void tst_LaunchTool::imagePathReachesTheToolWhole()
{
    QFETCH(QString, image);
    StandinRecord record;
    QCOMPARE(LaunchTool(ProgramDirectory(), CheckValue::Checked, CheckValue::Clear, image, u'g'), std::nullopt);
    QVERIFY(record.waitForStarts(1));
    QCOMPARE(record.starts(), (QList<QStringList> {{image, "T", "g"}}));
#ifdef Q_OS_WIN
    // Through velmor-hold.exe in its console the tool gets the very command line it got without it.
    const QString tool = platform::ProgramFilePath(ProgramDirectory(), ToolFileName);
    QCOMPARE(record.commandLines(), QStringList {WindowsCommandLine(tool, image, " T g ")});
#endif
    QVERIFY(!QFile::exists(QDir::current().filePath("pwned")));
}

// Without an image the tool would take its first letter for one; a relative path names whatever file of
// that name is in its working folder.
void tst_LaunchTool::noFullPathStartsNothing_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("what");
    QTest::newRow("no image") << "" << "No image is chosen.";
    QTest::newRow("a relative path") << "-rf" << "The tool cannot be started on this image:\n-rf";
}

void tst_LaunchTool::noFullPathStartsNothing()
{
    QFETCH(QString, image);
    QFETCH(QString, what);
    StandinRecord record;
    const std::optional<platform::Failure> failure
        = LaunchTool(ProgramDirectory(), CheckValue::Checked, CheckValue::Clear, image, u'g');
    QVERIFY(failure);
    QCOMPARE(failure->what, what);
    // Then a start that is made: had the refused one started, its record would come first.
    QCOMPARE(LaunchTool(ProgramDirectory(), CheckValue::Clear, CheckValue::Clear, facts::FullPath("/b.gcm"), u'f'),
             std::nullopt);
    QVERIFY(record.waitForStarts(1));
    QCOMPARE(record.starts(), (QList<QStringList> {{facts::FullPath("/b.gcm"), "f"}}));
}

void tst_LaunchTool::grayedBoxStartsNothing()
{
    StandinRecord record;
    QCOMPARE(LaunchTool(ProgramDirectory(), CheckValue::Grayed, CheckValue::Checked, facts::FullPath("/a.gcm"), u'g'), std::nullopt);
    QCOMPARE(LaunchTool(ProgramDirectory(), CheckValue::Clear, CheckValue::Grayed, facts::FullPath("/a.gcm"), u'f'), std::nullopt);
    QCOMPARE(LaunchTool(ProgramDirectory(), CheckValue::Clear, CheckValue::Checked, facts::FullPath("/b.gcm"), u'f'), std::nullopt);
    QVERIFY(record.waitForStarts(1));
    QVERIFY(!record.startsBeyond(1));
    QCOMPARE(record.starts(), (QList<QStringList> {{facts::FullPath("/b.gcm"), "S", "f"}}));
}

void tst_LaunchTool::everyClickStartsOneMore()
{
    StandinRecord record;
    QStringList reported;
    const LaterFailure report = [&](const platform::Failure& failure) { reported << failure.what; };
    QCOMPARE(LaunchTool(ProgramDirectory(), CheckValue::Checked, CheckValue::Checked, facts::FullPath("/a.gcm"), u'g', report),
             std::nullopt);
    QCOMPARE(LaunchTool(ProgramDirectory(), CheckValue::Clear, CheckValue::Clear, facts::FullPath("/a.gcm"), u'f', report), std::nullopt);
    QVERIFY(record.waitForStarts(2));
    QList<QStringList> starts = record.starts();
    std::sort(starts.begin(), starts.end());
    QCOMPARE(starts, (QList<QStringList> {{facts::FullPath("/a.gcm"), "T", "S", "g"}, {facts::FullPath("/a.gcm"), "f"}}));

    // The event loop reaps each tool once it has ended: none lingers as a zombie. A tool that ended well
    // is not reported, however soon it ended.
    QTRY_COMPARE(Children(), QByteArray());
    QCOMPARE(reported, QStringList());
}

void tst_LaunchTool::toolThatCannotStart_data()
{
    QTest::addColumn<MakeEntry>("make");
    QTest::addColumn<int>("error");
    QTest::newRow("a directory of that name") << MakeEntry(MakeFolder) << facts::IsAFolder;
    // On Windows a file that is no program is velmor-hold.exe's to report, in the tool's console
    // (tst_console_hold).
#ifndef Q_OS_WIN
    const auto holding = [](const QByteArray& bytes, bool executable) {
        return MakeEntry([bytes, executable](const QString& path) { return MakeFileHolding(path, bytes, executable); });
    };
    QTest::newRow("not executable (no execute permission, POSIX)") << holding({}, false) << facts::NotAProgram;
    // Refused at once: a look at its first bytes would wait for a writer.
    QTest::newRow("a FIFO of that name (POSIX)") << MakeEntry(MakeFifo) << EACCES;
    // Reported as the failure it is, never handed to a shell.
    QTest::newRow("text without #! (POSIX)") << holding("touch pwned\n", true) << facts::NotAnExecutable;
    QTest::newRow("random bytes (POSIX)") << holding(QByteArray("\x93\x11\xfe\x02\x7f\x00\x45\x99", 8), true)
                                          << facts::NotAnExecutable;
#endif
}

void tst_LaunchTool::toolThatCannotStart()
{
    QFETCH(MakeEntry, make);
    QFETCH(int, error);
    QTemporaryDir dir;
    const QString tool = QDir::toNativeSeparators(dir.filePath("velmor13f.exe"));
    QVERIFY(make(tool));
    const auto failure = LaunchTool(QDir::toNativeSeparators(dir.path()), CheckValue::Clear, CheckValue::Clear, facts::FullPath("/a.gcm"), u'g');
    QVERIFY(failure);
    QVERIFY2(failure->what.contains(tool), qPrintable(failure->what));
    QCOMPARE(failure->why, platform::SystemErrorText(error, "velmor13f.exe"));
    // Nothing was started: no child to reap, and no shell that ran the text makes its file.
    QCOMPARE(Children(), QByteArray());
    QVERIFY(!QTest::qWaitFor([&] { return QFile::exists("pwned") || QFile::exists(dir.filePath("pwned")); }, 1000));
}

#ifdef Q_OS_WIN
// Without velmor-hold.exe the console would close with the tool's last words: nothing starts.
void tst_LaunchTool::missingHoldStartsNothing_windows()
{
    StandinRecord record;
    QTemporaryDir dir;
    const QString folder = QDir::toNativeSeparators(dir.path());
    QVERIFY(QFile::copy(ProgramDirectory() + "/velmor13f.exe", dir.filePath("velmor13f.exe")));
    const auto failure = LaunchTool(folder, CheckValue::Clear, CheckValue::Clear, facts::FullPath("/a.gcm"), u'g');
    QVERIFY(failure);
    QCOMPARE(failure->what, "The tool cannot be started:\n" + folder + "\\velmor13f.exe");
    QCOMPARE(failure->why, folder + "\\velmor-hold.exe: " + platform::SystemErrorText(facts::FileNotFound));
    QVERIFY(!record.startsBeyond(0));
}
#endif

void tst_LaunchTool::toolIsTakenFrom_data()
{
    QTest::addColumn<MakeEntry>("inProgramFolder");
    QTest::addColumn<bool>("inUserDataFolder");
    QTest::addColumn<QString>("runsFrom");
    QTest::addColumn<QString>("refusedFor");
    const MakeEntry standin = [](const QString& path) {
        return QFile::copy(ProgramFilePath(ProgramDirectory(), "velmor13f.exe"), path);
    };
    QTest::newRow("only in the user's data folder: from there") << MakeEntry(MakeNothing) << true << "user data"
                                                                << QString();
    QTest::newRow("in both: from the program's folder") << standin << true << "program" << QString();
    // What the user put beside the program is reported, not passed over for a copy they may not know of.
    QTest::newRow("a folder of its name beside the program, a tool in the user's data folder: refused")
        << MakeEntry(MakeFolder) << true << "" << platform::SystemErrorText(facts::IsAFolder, "velmor13f.exe");
#ifndef Q_OS_WIN
    const auto linkTo = [](const QString& target) {
        return MakeEntry([target](const QString& path) { return QFile::link(target, path); });
    };
    QTest::newRow("a link of its name to nothing beside the program: refused with its target (POSIX)")
        << linkTo("/nowhere/velmor13f.exe") << true << ""
        << "It is a link to /nowhere/velmor13f.exe, which leads to no file: " + platform::SystemErrorText(ENOENT);
    QTest::newRow("a link of its name through a file beside the program: refused with its target (POSIX)")
        << linkTo("/etc/passwd/velmor13f.exe") << true << ""
        << "It is a link to /etc/passwd/velmor13f.exe, which leads to no file: " + platform::SystemErrorText(ENOTDIR);
#endif
}

// The stand-in writes its record beside itself, which tells the copy that ran.
void tst_LaunchTool::toolIsTakenFrom()
{
    QFETCH(MakeEntry, inProgramFolder);
    QFETCH(bool, inUserDataFolder);
    QFETCH(QString, runsFrom);
    QFETCH(QString, refusedFor);
    qunsetenv("VELMOR_STANDIN_RECORD");
    QTemporaryDir programFolder;
    QVERIFY(programFolder.isValid());
    const QString program = QDir::toNativeSeparators(programFolder.path());
    const QString userData = platform::UserDataDirectory();
    const QString inProgram = ProgramFilePath(program, "velmor13f.exe");
    const QString inUser = ProgramFilePath(userData, "velmor13f.exe");
    QVERIFY(inProgramFolder(inProgram));
#ifdef Q_OS_WIN
    // The tool's console comes from velmor-hold.exe beside the program, wherever the tool is.
    QVERIFY(QFile::copy(ProgramFilePath(ProgramDirectory(), "velmor-hold.exe"), ProgramFilePath(program, "velmor-hold.exe")));
#endif
    if (inUserDataFolder)
        QVERIFY(QFile::copy(ProgramFilePath(ProgramDirectory(), "velmor13f.exe"), inUser));
    const auto removeTheCopies = qScopeGuard([&] {
        RemovedOnceEnded(inProgram);
        RemovedOnceEnded(inUser);
        QFile::remove(ProgramFilePath(userData, "velmor13f.record"));
    });

    const std::optional<platform::Failure> failure
        = LaunchTool(program, CheckValue::Checked, CheckValue::Clear, facts::FullPath("/a.gcm"), u'g');
    if (runsFrom.isEmpty()) {
        QVERIFY(failure);
        QCOMPARE(failure->what, "The tool cannot be started:\n" + inProgram);
        QCOMPARE(failure->why, refusedFor);
        return;
    }
    QVERIFY2(!failure, failure ? qPrintable(failure->what + u'\n' + failure->why) : "");
    const auto recorded = [path = ProgramFilePath(runsFrom == "program" ? program : userData, "velmor13f.record")] {
        QFile record(path);
        return record.open(QIODevice::ReadOnly) ? record.readAll() : QByteArray();
    };
    // One start was made: had another copy run, this one's record would never come.
    QTRY_VERIFY_WITH_TIMEOUT(recorded().contains("argv[1]=" + facts::FullPath("/a.gcm").toUtf8()), 10000);
}

// Missing in both folders: the message names both, and what the tool is.
void tst_LaunchTool::failureIsReportedAndTheProgramRunsOn()
{
    QString shown;
    WhenModalOpens<QMessageBox>([&](QMessageBox* box) {
        shown = box->text() + '\n' + box->informativeText();
        box->accept();
    });
    platform::ReportUntrappedFailure(nullptr, LaunchTool(facts::MissingFolder, CheckValue::Clear, CheckValue::Clear, facts::FullPath("/a.gcm"), u'g'));
    QVERIFY2(shown.startsWith("The tool velmor13f.exe is in neither of its folders:\n" + facts::MissingFolder + '\n'
                              + platform::UserDataDirectory() + "\nvelmor13f.exe is the Windows console tool"),
             qPrintable(shown));
}

void tst_LaunchTool::manyClicksLeaveNoZombieNorDescriptor()
{
    StandinRecord record;
    // What a start keeps for the next one is there from the first start on.
    QCOMPARE(LaunchTool(ProgramDirectory(), CheckValue::Clear, CheckValue::Checked, facts::FullPath("/a.gcm"), u'f'),
             std::nullopt);
    QTRY_COMPARE(record.starts().size(), 1);
    QTRY_COMPARE(Children(), QByteArray());
    const QStringList before = OpenDescriptors();
    for (int i = 1; i < 200; ++i) {
        const auto failure = LaunchTool(ProgramDirectory(), CheckValue::Clear, CheckValue::Checked, facts::FullPath("/a.gcm"), u'f');
        QVERIFY2(!failure, failure ? qPrintable(failure->what + u'\n' + failure->why) : "");
    }
    // A count, not a speed: however long a loaded machine takes over 200 starts and their ends, they go
    // on; only a minute in which nothing changes is a failure.
    const auto untilStill = [](const auto& read, const auto& wanted) {
        auto seen = read();
        QDeadlineTimer still(60000);
        while (seen != wanted && !still.hasExpired()) {
            QTest::qWait(50);
            if (auto now = read(); now != seen) {
                seen = std::move(now);
                still.setRemainingTime(60000);
            }
        }
        return seen;
    };
    QCOMPARE(untilStill([&] { return record.starts().size(); }, qsizetype(200)), qsizetype(200));
    QCOMPARE(untilStill(Children, QByteArray()), QByteArray());
    // On Windows a start's process handle is held until its console has closed. The pipe kept ready for
    // the next start takes whatever numbers are free when it is made.
#ifdef Q_OS_WIN
    QCOMPARE(untilStill(OpenDescriptors, before), before);
#else
    QCOMPARE(untilStill([] { return OpenDescriptors().size(); }, before.size()), before.size());
#endif
}

#ifndef Q_OS_WIN
void tst_LaunchTool::toolIsOutOfTheProgramsReach_data()
{
    QTest::addColumn<bool>("withTerminal");
    QTest::newRow("no controlling terminal: a process group of its own (POSIX)") << false;
    QTest::newRow("a controlling terminal: a session of its own (POSIX)") << true;
}

// What a terminal sends to the program (its hang-up, Ctrl+C) and a kill of the program's group must
// not reach the tool.
void tst_LaunchTool::toolIsOutOfTheProgramsReach()
{
    QFETCH(bool, withTerminal);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // This tool writes down its process id, and from its stat line its state, parent, group and session.
    const QString tool = ScriptTool(dir, "read -r stat < /proc/$$/stat\necho \"$$ ${stat##*) }\" > \"$0.ids.new\"\n"
                                         "mv \"$0.ids.new\" \"$0.ids\"\n");
    QVERIFY(!tool.isEmpty());

    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    QVERIFY(terminal >= 0);
    QVERIFY(::grantpt(terminal) == 0 && ::unlockpt(terminal) == 0);
    const QByteArray terminalName = ::ptsname(terminal);

    // The program as a user starts it: from a terminal window's shell, or from the desktop, without one.
    QProcess program;
    program.setProgram(ProgramDirectory() + "/launch_driver");
    program.setArguments({"/img/disc.gcm", dir.path()});
    program.setChildProcessModifier([&] {
        ::setsid();
        // The first terminal that a session leader opens becomes its controlling terminal.
        if (withTerminal)
            ::open(terminalName.constData(), O_RDWR);
    });
    program.start();
    QVERIFY(program.waitForStarted());
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 0);

    QFile ids(tool + ".ids");
    QTRY_VERIFY_WITH_TIMEOUT(ids.exists(), 30000);
    QVERIFY(ids.open(QIODevice::ReadOnly));
    const QList<QByteArray> fields = ids.readAll().split(' ');
    ::close(terminal);
    QVERIFY(fields.size() > 5);
    const qint64 id = fields[0].toLongLong(), group = fields[3].toLongLong(), session = fields[4].toLongLong();
    QCOMPARE(group, id);
    if (withTerminal)
        QCOMPARE(session, id);
}

// A program started with its outputs closed: a tool that printed would write into the first file it
// opened, which took the number of its output. Its error output is the pipe that the program reads.
void tst_LaunchTool::toolGetsOutputsWhereTheProgramHasNone_posix()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString tool = ScriptTool(dir, "out=$(readlink /proc/$$/fd/1) error=$(readlink /proc/$$/fd/2)\n"
                                         "printf '%s\\n%s\\n' \"$out\" \"$error\" > \"$0.fds.new\"\n"
                                         "mv \"$0.fds.new\" \"$0.fds\"\n");
    QVERIFY(!tool.isEmpty());
    QProcess program;
    program.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral(R"(exec "$0" "$@" >&- 2>&-)"),
                                              ProgramDirectory() + "/launch_driver", "--stay", "/img/disc.gcm",
                                              dir.path()});
    QVERIFY(program.waitForStarted());
    const auto stop = qScopeGuard([&] {
        program.kill();
        program.waitForFinished();
    });

    QFile fds(tool + ".fds");
    QTRY_VERIFY_WITH_TIMEOUT(fds.exists(), 30000);
    QVERIFY(fds.open(QIODevice::ReadOnly));
    const QList<QByteArray> targets = fds.readAll().split('\n');
    QCOMPARE(targets.value(0), QByteArray("/dev/null"));
    QVERIFY2(targets.value(1).startsWith("pipe:"), targets.value(1).constData());
    // Its end is still seen, though the descriptors it was watched through were made after the start.
    const auto childrenOfTheProgram = [&] {
        QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(program.processId()));
        return children.open(QIODevice::ReadOnly) ? children.readAll().trimmed() : QByteArray("?");
    };
    QTRY_COMPARE_WITH_TIMEOUT(childrenOfTheProgram(), QByteArray(), 30000);
}

// A tool started without a terminal that fails at once is shown with the last lines of its error output,
// however much it wrote; and all of that reaches the program's own error output, here a pipe read
// slowly.
void tst_LaunchTool::earlyFailureIsShownWithItsLastLines_posix()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    constexpr int many = 2 * 1024 * 1024;
    const QString tool = ScriptTool(dir, "yes err | head -c " + QByteArray::number(many)
                                             + " >&2\necho 'cannot open the image' >&2\nexit 3\n");
    QVERIFY(!tool.isEmpty());
    int errorOutput[2];
    QVERIFY(::pipe2(errorOutput, O_CLOEXEC) == 0);
    const auto closeReadEnd = qScopeGuard([&] { ::close(errorOutput[0]); });
    QVERIFY(::fcntl(errorOutput[0], F_SETFL, O_NONBLOCK) == 0);

    std::optional<platform::Failure> shown;
    QByteArray passedOn;
    bool ended = false;
    {
        const ErrorOutputReplaced replaced(errorOutput[1]);
        ::close(errorOutput[1]);
        QCOMPARE(LaunchTool(dir.path(), CheckValue::Clear, CheckValue::Clear, facts::FullPath("/a.gcm"), u'g',
                            [&](const platform::Failure& failure) { shown = failure; }),
                 std::nullopt);
        ended = QTest::qWaitFor(
            [&] {
                char buffer[65536];
                for (ssize_t count = 0; (count = ::read(errorOutput[0], buffer, sizeof buffer)) > 0;)
                    passedOn.append(buffer, count);
                return shown && passedOn.endsWith("cannot open the image\n");
            },
            60000);
    }
    QVERIFY2(ended, qPrintable(QStringLiteral("%1 bytes passed on, %2")
                                   .arg(passedOn.size())
                                   .arg(shown ? "shown" : "not shown")));
    QCOMPARE(passedOn.size(), many + qsizetype(sizeof "cannot open the image\n") - 1);
    QCOMPARE(shown->what, "The tool ended with exit status 3 right after its start:\n" + tool);
    QCOMPARE(shown->why, "It said:\n" + QStringList(9, "err").join(u'\n') + "\ncannot open the image");
    QTRY_COMPARE(Children(), QByteArray());
}

// The watch of a start is set up once the event loop is back: a tool that has ended by then, and its
// relay, are still reaped, and its early failure is still shown with its words.
void tst_LaunchTool::toolThatEndsBeforeItIsWatchedIsReportedAndReaped_posix()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString tool = ScriptTool(dir, "echo 'no such image' >&2\nexit 4\n");
    QVERIFY(!tool.isEmpty());
    QTRY_COMPARE(Children(), QByteArray());
    std::optional<platform::Failure> shown;
    QCOMPARE(LaunchTool(dir.path(), CheckValue::Clear, CheckValue::Clear, facts::FullPath("/a.gcm"), u'g',
                        [&](const platform::Failure& failure) { shown = failure; }),
             std::nullopt);
    // Waited for without reaping, and without the event loop.
    const QList<QByteArray> started = Children().split(' ');
    QVERIFY(!started.isEmpty());
    for (const QByteArray& pid : started) {
        siginfo_t info {};
        QCOMPARE(::waitid(P_PID, id_t(pid.toInt()), &info, WEXITED | WNOWAIT), 0);
    }
    QTRY_VERIFY(shown);
    QCOMPARE(shown->what, "The tool ended with exit status 4 right after its start:\n" + tool);
    QCOMPARE(shown->why, QStringLiteral("It said:\nno such image"));
    QTRY_COMPARE(Children(), QByteArray());
}

namespace {

// The processes whose arguments hold word.
QStringList ProcessesWith(const QString& word)
{
    QStringList found;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs)) {
        QFile arguments(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (arguments.open(QIODevice::ReadOnly) && arguments.readAll().split('\0').contains(QFile::encodeName(word)))
            found << pid;
    }
    return found;
}

} // namespace

// The program reads the tool's error output: once it has ended, a tool that writes there must neither be
// ended by a broken pipe nor lose its words, and nothing stays behind once the tool has ended.
void tst_LaunchTool::toolOutlivesTheProgram_posix()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString tool = ScriptTool(dir, "until [ -e \"$0.go\" ]; do sleep 0.1; done\necho 'late words' >&2\n"
                                         ": >\"$0.survived\"\n");
    QVERIFY(!tool.isEmpty());
    QProcess program;
    program.setStandardErrorFile(dir.filePath("program.errors"));
    program.start(ProgramDirectory() + "/launch_driver", {"/img/disc.gcm", dir.path()});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 0);

    QVERIFY(MakeFile(tool + ".go"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(tool + ".survived"), 30000);
    const auto passedOn = [&] {
        QFile errors(dir.filePath("program.errors"));
        return errors.open(QIODevice::ReadOnly) ? errors.readAll() : QByteArray();
    };
    QTRY_VERIFY2(passedOn().endsWith("\nlate words\n") || passedOn() == "late words\n", passedOn().constData());
    // Neither the tool nor whatever read its error output on.
    QTRY_COMPARE_WITH_TIMEOUT(ProcessesWith(dir.path()), QStringList(), 30000);
}

void tst_LaunchTool::toolOutlivesAKilledProgram_posix_data()
{
    QTest::addColumn<bool>("relayBeside");
    QTest::newRow("velmor-relay beside the program") << true;
    QTest::newRow("no velmor-relay beside it: a copy of the program in its place") << false;
}

// A program that is killed reads its tool's error output no more: the tool's writes there must neither
// end nor hold it, they go on to the program's error output, and nothing of the program stays.
void tst_LaunchTool::toolOutlivesAKilledProgram_posix()
{
    QFETCH(bool, relayBeside);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString tool = ScriptTool(dir, "for second in 1 2 3 4 5 6 7 8 9 10; do\n"
                                         "  echo \"at work, second $second\" >&2\n"
                                         "  echo \"$second\" >>\"$0.seconds\"\n"
                                         "  sleep 1\n"
                                         "done\n"
                                         "echo done >>\"$0.seconds\"\n");
    QVERIFY(!tool.isEmpty());
    QTemporaryDir alone;
    QString driver = ProgramDirectory() + "/launch_driver";
    if (!relayBeside) {
        QVERIFY(QFile::copy(driver, alone.filePath("launch_driver")));
        driver = alone.filePath("launch_driver");
    }
    QProcess program;
    program.setStandardErrorFile(dir.filePath("program.errors"));
    program.start(driver, {"--stay", "/img/disc.gcm", dir.path()});
    QVERIFY(program.waitForReadyRead(30000));
    QCOMPARE(program.readAllStandardOutput(), QByteArray("started\n"));
    const auto seconds = [&] {
        QFile record(tool + ".seconds");
        return record.open(QIODevice::ReadOnly) ? record.readAll() : QByteArray();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!seconds().isEmpty(), 30000);
    // The tool and its relay: velmor-relay, or where there is none a copy of the program.
    QFile childrenFile(QStringLiteral("/proc/%1/task/%1/children").arg(program.processId()));
    QVERIFY(childrenFile.open(QIODevice::ReadOnly));
    const QList<QByteArray> children = childrenFile.readAll().trimmed().split(' ');
    QStringList programs;
    for (const QByteArray& child : children)
        programs << QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(child.constData()));
    QVERIFY2(programs.contains(relayBeside ? ProgramDirectory() + "/velmor-relay" : driver),
             qPrintable(programs.join(u' ')));
    program.kill();
    QVERIFY(program.waitForFinished(30000));
    QTRY_VERIFY_WITH_TIMEOUT(seconds().endsWith("done\n"), 60000);
    QCOMPARE(seconds(), QByteArray("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\ndone\n"));
    QTRY_COMPARE_WITH_TIMEOUT(ProcessesWith(dir.path()), QStringList(), 30000);
    // A zombie's process is gone, whoever is to reap it.
    const auto running = [&] {
        QStringList still;
        for (const QByteArray& child : children) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(child.constData()));
            if (stat.open(QIODevice::ReadOnly) && !stat.readAll().contains(") Z "))
                still << child;
        }
        return still;
    };
    QTRY_COMPARE_WITH_TIMEOUT(running(), QStringList(), 30000);
    QFile errors(dir.filePath("program.errors"));
    QVERIFY(errors.open(QIODevice::ReadOnly));
    QVERIFY2(errors.readAll().endsWith("at work, second 10\n"), "the words after the kill were lost");
}

// Two tools rewriting one image at once would spoil it: while a started tool still works on an image, a
// start on it asks first; no starts nothing, yes starts once more, another image starts at once, and
// once the tools have ended nothing asks.
void tst_LaunchTool::secondStartOnOneImageAsksFirst_posix()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A tool whose test has ended, and taken its folder, ends too.
    const QString tool = ScriptTool(dir, "echo \"$1\" >>\"$0.starts\"\n"
                                         "until [ -e \"$0.go\" ] || [ ! -e \"$0\" ]; do sleep 0.05; done\n");
    QVERIFY(!tool.isEmpty());
    const auto starts = [&] {
        QFile record(tool + ".starts");
        return record.open(QIODevice::ReadOnly) ? record.readAll() : QByteArray();
    };
    QStringList asked;
    bool answer = false;
    const StartOnceMore ask = [&](const QString& question) {
        asked << question;
        return answer;
    };
    const auto press = [&](const QString& image) {
        return LaunchTool(dir.path(), CheckValue::Clear, CheckValue::Clear, facts::FullPath(image), u'g', {}, ask);
    };

    QCOMPARE(press("/img/a.gcm"), std::nullopt);
    QTRY_COMPARE(starts(), QByteArray("/img/a.gcm\n"));
    QVERIFY(asked.isEmpty());
    QCOMPARE(press("/img/a.gcm"), std::nullopt);
    QCOMPARE(asked.size(), 1);
    // Without a terminal the started program is the tool itself.
    QVERIFY2(asked[0].startsWith("velmor13f.exe is still working on this image, started at "), qPrintable(asked[0]));
    answer = true;
    QCOMPARE(press("/img/a.gcm"), std::nullopt);
    QCOMPARE(asked.size(), 2);
    // Two tools started at once write in either order: the next one starts once this one has written.
    QTRY_COMPARE(starts(), QByteArray("/img/a.gcm\n/img/a.gcm\n"));
    QCOMPARE(press("/img/b.gcm"), std::nullopt);
    QCOMPARE(asked.size(), 2);
    // The start that no answered is not among them: the later ones are.
    QTRY_COMPARE(starts(), QByteArray("/img/a.gcm\n/img/a.gcm\n/img/b.gcm\n"));

    QVERIFY(MakeFile(tool + ".go"));
    QTRY_COMPARE(Children(), QByteArray());
    // The end of a started program is news of the event loop, which has taken it by now.
    QCoreApplication::processEvents();
    QCOMPARE(press("/img/a.gcm"), std::nullopt);
    QCOMPARE(asked.size(), 2);
    QTRY_VERIFY(starts().endsWith("/img/b.gcm\n/img/a.gcm\n"));
}
#endif

QTEST_MAIN(tst_LaunchTool)
#include "tst_launch_tool.moc"
