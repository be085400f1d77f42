#include "file_fixtures.h"
#include "hold/hold_words.h"
#include "platform/text/system_error.h"
#include "platform_facts.h"
#include "standin_record.h"

#include <QProcess>
#include <QtTest>

#include <clocale>
#include <csignal>
#include <cstring>

#include <vector>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

// velmor-hold, the program between the terminal and the tool: runs the tool from its own argument
// list, then shows how it ended and waits for Enter.
// On Windows it runs in the tool's console, and hands the tool the rest of its own command line.
class tst_ConsoleHold : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Its POSIX form: the tool's words as arguments, variables and the marker file, a terminal's title.
#ifndef Q_OS_WIN
    void showsHowTheToolEnded_data();
    void showsHowTheToolEnded();
    void toolGetsItsArgumentsWhole();
    void optionsBeforeTheName_data();
    void optionsBeforeTheName();
    void titleReachesTheTerminalAsTextOnly_posix_data();
    void titleReachesTheTerminalAsTextOnly_posix();
    void speaksAsTheProgramDoes_posix_data();
    void speaksAsTheProgramDoes_posix();
    void germanInTheTerminalsCharacterSet_posix_data();
    void germanInTheTerminalsCharacterSet_posix();
#else
    void showsHowTheToolEnded_windows_data();
    void showsHowTheToolEnded_windows();
    void toolGetsTheCommandLineVerbatim_windows_data();
    void toolGetsTheCommandLineVerbatim_windows();
#endif
    void malformedArguments_data();
    void malformedArguments();
    // Which language it speaks, of the user's languages as each system gives them.
    void languageOfTheUser_data();
    void languageOfTheUser();
};

namespace {

// Serves both as the NAME argument, which velmor-hold prints in its closing words, and as the file
// name of the tools written into temporary folders. The expected texts spell the name out, so a
// change here has to be made in them too.
const QString ToolPath = QStringLiteral("velmor13f.exe");

// The program is looked for in the folder of the test's own executable, so both have to be built
// into the same place.
QString Hold()
{
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath() + "/velmor-hold.exe";
#else
    return QCoreApplication::applicationDirPath() + "/velmor-hold";
#endif
}

#ifndef Q_OS_WIN
// An executable script at path; false when it cannot be written.
bool WriteTool(const QString& path, const QByteArray& script)
{
    // The file is closed when this object goes out of scope, before the caller starts anything.
    // That matters because Linux refuses to execute a file that is still open for writing
    // (ETXTBSY).
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(script) == script.size()
        && file.setPermissions(file.permissions() | QFile::ExeOwner);
}
#endif

// "%tool" in arguments stands for the tool's path, "%began" for the file velmor-hold removes as it begins.
QStringList WithPaths(QStringList arguments, const QString& toolPath, const QString& beganPath)
{
    // The placeholder is replaced wherever it stands within an argument, not just where it is the
    // whole of it. The list is taken by value, so the row's data stays as it was.
    arguments.replaceInStrings(QStringLiteral("%tool"), toolPath);
    arguments.replaceInStrings(QStringLiteral("%began"), beganPath);
    return arguments;
}

// Opening for writing is enough to create the empty file, and the destructor closes it. The tests
// look at whether it exists, not at what it holds.
bool WriteBegan(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

} // namespace

// The rows that do not set a language expect English, and the system's words for errors in it, whatever
// the language of whoever runs the tests.
void tst_ConsoleHold::initTestCase()
{
#ifndef Q_OS_WIN
    // These three outrank LANG when the language of messages is chosen, so setting LANG below
    // would have no effect while one of them remained. The processes started later inherit this
    // environment.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        qunsetenv(name);
    qputenv("LANG", "C.UTF-8");
    // The test's own process needs the locale as well: the rows build their expected texts here
    // with qt_error_string and strsignal, and those must match the words velmor-hold gets from the
    // system. Qt Test runs this function before it asks for the rows of any test.
    std::setlocale(LC_MESSAGES, "C.UTF-8");
#endif
}

#ifndef Q_OS_WIN
// An empty "tool" means that no file is written at all. Where the tool ran, the closing words
// follow an empty line; where it could not be started, they are the whole output, with nothing
// before them.
void tst_ConsoleHold::showsHowTheToolEnded_data()
{
    QTest::addColumn<QByteArray>("tool");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<QString>("shown");
    QTest::newRow("exit status")
        << QByteArray("#!/bin/sh\necho last words\nexit 3\n") << true
        << "last words\n\nvelmor13f.exe ended with exit status 3. Press Enter to close.\n";
    // $$ is the shell's own process number, so the script ends itself by a signal and has no exit
    // status to report. The signal's number and name are taken from this system instead of being
    // written out.
    QTest::newRow("killed")
        << QByteArray("#!/bin/sh\nkill -KILL $$\n") << true
        << QString("\nvelmor13f.exe was ended by signal %1 (%2). Press Enter to close.\n")
               .arg(SIGKILL)
               .arg(QString::fromLocal8Bit(strsignal(SIGKILL)));
    // Without "#!" a shell would run it; the tool is never handed to one.
    QTest::newRow("text without #!")
        << QByteArray("touch pwned\necho ran\n") << true
        << "velmor13f.exe cannot be started: " + qt_error_string(ENOEXEC) + ". Press Enter to close.\n";
    // The length is given because the sixth byte is zero: without it the array would end there and
    // hold five bytes instead of eight.
    QTest::newRow("random bytes")
        << QByteArray("\x93\x11\xfe\x02\x7f\x00\x45\x99", 8) << true
        << "velmor13f.exe cannot be started: " + qt_error_string(ENOEXEC) + ". Press Enter to close.\n";
    QTest::newRow("not executable")
        << QByteArray("#!/bin/sh\n") << false
        << "velmor13f.exe cannot be started: " + qt_error_string(EACCES) + ". Press Enter to close.\n";
    QTest::newRow("missing")
        << QByteArray() << false
        << "velmor13f.exe cannot be started: " + qt_error_string(ENOENT) + ". Press Enter to close.\n";
}

// Tells the ways a tool can end apart by the exact output. The 300 ms wait has to run out, which
// shows that velmor-hold is still there before Enter is sent; the newline then lets it finish.
void tst_ConsoleHold::showsHowTheToolEnded()
{
    QFETCH(QByteArray, tool);
    QFETCH(bool, executable);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    const QString toolPath = dir.filePath(ToolPath);
    if (!tool.isEmpty()) {
        QFile file(toolPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(tool);
        // Closed before the start, both to get the bytes onto the disk and because a file open for
        // writing cannot be executed on Linux.
        file.close();
        if (executable)
            QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
    }

    QProcess hold;
    // The row without "#!" would create "pwned" in the current folder if a shell ran it. Starting
    // in the temporary folder puts that file where the last check looks for it.
    hold.setWorkingDirectory(dir.path());
    hold.start(Hold(), {ToolPath, toolPath});
    QVERIFY2(hold.waitForStarted(), qPrintable(hold.errorString()));
    // It waits for Enter, however the tool ended.
    QVERIFY(!hold.waitForFinished(300));
    hold.write("\n");
    QVERIFY(hold.waitForFinished(5000));
    QCOMPARE(QString::fromLocal8Bit(hold.readAllStandardOutput()), shown);
    QVERIFY(!QFile::exists(dir.filePath("pwned")));
}

// The first argument holds quotes, a blank, an ampersand, a command substitution and backticks,
// and the second is empty. A shell or a joined and split command line on the way would change or
// drop one of them.
void tst_ConsoleHold::toolGetsItsArgumentsWhole()
{
    StandinRecord record;
    const QStringList arguments {R"(/x/My "Disc" & $(touch pwned) `id` 'q' Größe.iso)", "", "T", "g"};
    QProcess hold;
    hold.start(Hold(), QStringList {ToolPath, QCoreApplication::applicationDirPath() + "/velmor13f.exe"} + arguments);
    QVERIFY(hold.waitForStarted());
    QVERIFY(record.waitForStarts(1));
    hold.write("\n");
    QVERIFY(hold.waitForFinished(5000));
    // Compares the whole list of starts, so the tool must have run exactly once and the empty
    // argument must have arrived as an entry of its own.
    QCOMPARE(record.starts(), QList<QStringList> {arguments});
    QVERIFY(hold.readAllStandardOutput().endsWith("velmor13f.exe ended with exit status 0. Press Enter to close.\n"));
}

// A terminal that is already running may start velmor-hold in its own environment, so what the tool
// needs comes as arguments; the file that velmor-hold removes tells the launcher that the terminal began.
void tst_ConsoleHold::optionsBeforeTheName_data()
{
    // Each expected line has four fields parted by "|": VELMOR_A, VELMOR_B or "unset", the tool's
    // arguments joined by blanks, and whether the marker file was there while the tool ran.
    // "given|unset||present" thus means that A was replaced, B was absent, no arguments came and
    // the file was still in place.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("shown");
    const auto ended = [](const QString& line, const QString& name = ToolPath) {
        return line + "\n\n" + name + " ended with exit status 0. Press Enter to close.\n";
    };
    QTest::newRow("none: the inherited environment")
        << QStringList {ToolPath, "%tool"} << ended("inherited|unset||present");
    QTest::newRow("one overrides the inherited value")
        << QStringList {"--env", "VELMOR_A=given", ToolPath, "%tool"} << ended("given|unset||present");
    // The name ends at the first "=", so "VELMOR_A=a=b c" gives the value "a=b c". "VELMOR_B="
    // sets an empty value, which the script tells apart from an unset one: the second field is
    // empty instead of "unset".
    QTest::newRow("two; a value with = and blanks, and an empty one")
        << QStringList {"--env", "VELMOR_A=a=b c", "--env", "VELMOR_B=", ToolPath, "%tool"}
        << ended("a=b c|||present");
    // Options are read up to the name, so the same words after the program go to the tool
    // untouched. B therefore stays unset and the marker file stays present, although "--started"
    // names it.
    QTest::newRow("after the program they are the tool's arguments")
        << QStringList {ToolPath, "%tool", "--env", "VELMOR_B=1", "--started", "%began"}
        << ended("inherited|unset|--env VELMOR_B=1 --started %began|present");
    QTest::newRow("--started: removed before the tool runs")
        << QStringList {"--started", "%began", ToolPath, "%tool"} << ended("inherited|unset||gone");
    QTest::newRow("--started among the variables")
        << QStringList {"--env", "VELMOR_A=a", "--started", "%began", "--env", "VELMOR_B=b", ToolPath, "%tool"}
        << ended("a|b||gone");
    // After "--" the next word is the name even if it looks like an option, so the closing words
    // here begin with "--env ended with".
    QTest::newRow("-- before a name that looks like an option")
        << QStringList {"--env", "VELMOR_B=b", "--", "--env", "%tool"} << ended("inherited|b||present", "--env");
    QTest::newRow("--note: its line comes before the tool's words")
        << QStringList {"--note", "Wine prepares its folder ~/.wine", "--env", "VELMOR_B=b", ToolPath, "%tool"}
        << "Wine prepares its folder ~/.wine\n" + ended("inherited|b||present");
    // Standard output is a pipe in this test, not a terminal, so the title must leave no trace in
    // it. The title's own test gives velmor-hold a real terminal.
    QTest::newRow("--console-title: an output that is no terminal gets no title sequence")
        << QStringList {"--console-title", "velmor13f.exe – disc.iso", "--env", "VELMOR_B=b", ToolPath, "%tool"}
        << ended("inherited|b||present");
}

void tst_ConsoleHold::optionsBeforeTheName()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    const QString toolPath = dir.filePath(ToolPath);
    const QString beganPath = dir.filePath("began");
    // "${VELMOR_B-unset}" falls back only when the variable is not set, not when it is empty. The
    // file is tested from inside the tool, so "gone" proves that velmor-hold removed it before the
    // tool got that far, not merely at some time before the end.
    QVERIFY(WriteTool(toolPath, "#!/bin/sh\nprintf '%s|%s|%s|%s\\n' \"$VELMOR_A\" \"${VELMOR_B-unset}\" \"$*\" "
                                "\"$(test -e \"$VELMOR_BEGAN\" && echo present || echo gone)\"\n"));
    QVERIFY(WriteBegan(beganPath));
    // One row expects the marker's path among the tool's arguments. The path is known only now, so
    // the expected text gets the same replacement as the arguments.
    shown.replace("%began", beganPath);

    QProcess hold;
    // A and the marker's path are put into velmor-hold's own environment and B is taken out, so
    // each field shows whether a value was inherited or came from an option, whatever the tester's
    // environment holds.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VELMOR_A", "inherited");
    environment.remove("VELMOR_B");
    environment.insert("VELMOR_BEGAN", beganPath);
    hold.setProcessEnvironment(environment);
    hold.start(Hold(), WithPaths(arguments, toolPath, beganPath));
    QVERIFY2(hold.waitForStarted(), qPrintable(hold.errorString()));
    // Enter may be sent before the tool has ended: the script does not read its input, so the
    // newline waits in the pipe until velmor-hold asks for it.
    hold.write("\n");
    QVERIFY(hold.waitForFinished(5000));
    QCOMPARE(QString::fromLocal8Bit(hold.readAllStandardOutput()), shown);
}

#endif

// Each row breaks one rule of the argument list: a missing name, program or value, an option given
// twice, or an option this system's form does not take. "%tool" names a tool that could run, so a
// start that should not happen would leave a trace.
void tst_ConsoleHold::malformedArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
#ifdef Q_OS_WIN
    QTest::newRow("nothing (Windows)") << QStringList {};
    QTest::newRow("no marker (Windows)") << QStringList {ToolPath, "%tool", "velmor13f.exe"};
    // The marker stands directly after the name, where the program is expected. Without a program
    // there is nothing to start, even though a command line follows.
    QTest::newRow("no program before the marker (Windows)") << QStringList {ToolPath, "--command-line", "x"};
    QTest::newRow("nothing after the marker (Windows)") << QStringList {ToolPath, "%tool", "--command-line"};
    QTest::newRow("--console-title without a text (Windows)") << QStringList {"--console-title"};
    QTest::newRow("--console-title twice (Windows)")
        << QStringList {"--console-title", "a", "--console-title", "b", ToolPath, "%tool", "--command-line", "x"};
    QTest::newRow("a POSIX option (Windows)") << QStringList {"--env", "A=b", ToolPath, "%tool", "--command-line", "x"};
#else
    QTest::newRow("nothing") << QStringList {};
    QTest::newRow("no program") << QStringList {ToolPath};
    QTest::newRow("--env without =") << QStringList {"--env", "VELMOR_A", ToolPath, "%tool"};
    QTest::newRow("--env with an empty name") << QStringList {"--env", "=x", ToolPath, "%tool"};
    QTest::newRow("--env without a value") << QStringList {"--env"};
    QTest::newRow("no program after the variables") << QStringList {"--env", "VELMOR_A=x", ToolPath};
    // "--" ends the options, so the one word left is the name and the program is missing.
    QTest::newRow("no program after --") << QStringList {"--env", "VELMOR_A=x", "--", ToolPath};
    QTest::newRow("--started without a file") << QStringList {"--started"};
    QTest::newRow("--started twice") << QStringList {"--started", "%began", "--started", "%began", ToolPath, "%tool"};
    // The valid "--started" comes before the faulty "--env", and the file must still exist
    // afterwards. So the whole list has to be checked before the file is removed: acting on each
    // option as it is read would tell the launcher of a beginning that never came.
    QTest::newRow("a bad --env after --started")
        << QStringList {"--started", "%began", "--env", "VELMOR_A", ToolPath, "%tool"};
    QTest::newRow("--console-title without a text") << QStringList {"--console-title"};
    QTest::newRow("--console-title twice") << QStringList {"--console-title", "a", "--console-title", "b", ToolPath, "%tool"};
    QTest::newRow("--note twice") << QStringList {"--note", "a", "--note", "b", ToolPath, "%tool"};
#endif
}

// The usage message, nothing started, and the file that would tell of a beginning left in place.
void tst_ConsoleHold::malformedArguments()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    const QString beganPath = dir.filePath("began");
#ifdef Q_OS_WIN
    StandinRecord record;
    const QString toolPath = QCoreApplication::applicationDirPath() + "/velmor13f.exe";
#else
    const QString toolPath = dir.filePath(ToolPath);
    // The script leaves a file beside itself, named after its own path with ".ran" added, which
    // shows whether it was run.
    QVERIFY(WriteTool(toolPath, "#!/bin/sh\ntouch \"$0.ran\"\n"));
#endif
    QVERIFY(WriteBegan(beganPath));

    QProcess hold;
    hold.start(Hold(), WithPaths(arguments, toolPath, beganPath));
    QVERIFY2(hold.waitForStarted(), qPrintable(hold.errorString()));
    // No Enter is sent. A usage error has to end velmor-hold by itself, and with its input closed
    // it has nothing to wait for.
    hold.closeWriteChannel();
    QVERIFY(hold.waitForFinished(5000));
    // Checked before the exit code, which means something only when the process ended normally and
    // not by a crash.
    QCOMPARE(hold.exitStatus(), QProcess::NormalExit);
    QCOMPARE(hold.exitCode(), 2);
#ifdef Q_OS_WIN
    QVERIFY(hold.readAllStandardError().startsWith("usage: velmor-hold.exe [--console-title TEXT] [--] NAME PROGRAM"));
    QCOMPARE(record.starts(), QList<QStringList>());
#else
    QVERIFY(hold.readAllStandardError().startsWith("usage: velmor-hold [--env NAME=VALUE]... [--started FILE]"));
    QVERIFY(!QFile::exists(toolPath + ".ran"));
#endif
    // The usage text belongs on standard error alone; standard output, where the tool's words and
    // the closing words would go, stays empty.
    QCOMPARE(hold.readAllStandardOutput(), QByteArray());
    QVERIFY(QFile::exists(beganPath));
}

#ifndef Q_OS_WIN
void tst_ConsoleHold::titleReachesTheTerminalAsTextOnly_posix_data()
{
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("UTF-8 text stays") << QByteArray("velmor13f.exe – Größe 日本 \"q\" $(x).iso") << QByteArray("C.UTF-8")
                                      << QByteArray("velmor13f.exe – Größe 日本 \"q\" $(x).iso");
    // ESC and BEL each become "?" while the printable characters around them stay. The input has
    // ESC, BEL and ESC again, so the result has three marks, and "]0;x" and "[2J" are left as
    // plain text that a terminal does not obey.
    QTest::newRow("ESC and BEL: a sequence that would end the title and start another")
        << QByteArray("a\x1b]0;x\x07\x1b[2Jb") << QByteArray("C.UTF-8") << QByteArray("a?]0;x??[2Jb");
    QTest::newRow("C1 controls, as UTF-8 letters and as bare bytes")
        << QByteArray("a\xc2\x9b" "6n\x9c\x90" "b") << QByteArray("C.UTF-8") << QByteArray("a?6n??b");
    QTest::newRow("bytes that are no UTF-8: broken, overlong, a surrogate")
        << QByteArray("a\xff\xc3(\xc0\xaf\xed\xa0\x80" "b") << QByteArray("C.UTF-8") << QByteArray("a??" "(???b");
    // One "?" stands for each letter, not for each byte: "ö" and "ß" give two marks, although they
    // take four bytes in UTF-8.
    QTest::newRow("a terminal that does not read UTF-8 gets ASCII")
        << QByteArray("Größe 日本") << QByteArray("C") << QByteArray("Gr??e ??");
    // "x" takes one byte and each "ö" two, so 199 of them make 399 bytes. The 200th would end at
    // byte 401, and a plain cut at 400 would leave half of it, so the title stops at 399.
    QTest::newRow("very long: cut at 400 bytes, never inside a letter")
        << QByteArray("x") + QByteArray("ö").repeated(1000) << QByteArray("C.UTF-8")
        << QByteArray("x") + QByteArray("ö").repeated(199);
}

// A terminal obeys what comes in its title's sequence: the text there is printable, whatever velmor-hold
// was given. The title is read from a terminal that velmor-hold writes to, as a terminal window reads it.
void tst_ConsoleHold::titleReachesTheTerminalAsTextOnly_posix()
{
    QFETCH(QByteArray, title);
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, shown);
    QTemporaryDir dir;
    const QString toolPath = dir.filePath(ToolPath);
    QVERIFY(WriteTool(toolPath, "#!/bin/sh\necho tool ran\n"));
    // O_NOCTTY keeps this terminal from becoming the test's controlling one, and O_CLOEXEC keeps
    // this end of it out of the programs started here.
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    QVERIFY(terminal >= 0);
    // A failed QVERIFY returns from the function at once, so the descriptor is closed by the guard
    // and not by a last line that might not be reached.
    const auto closeTerminal = qScopeGuard([&] { ::close(terminal); });
    QVERIFY(::grantpt(terminal) == 0 && ::unlockpt(terminal) == 0);
    // With O_NONBLOCK a read that finds nothing returns at once, so the polling below can keep to
    // its time limit instead of hanging in read().
    QVERIFY(::fcntl(terminal, F_SETFL, O_NONBLOCK) == 0);
    const QByteArray terminalName = ::ptsname(terminal);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", QString::fromLatin1(locale));
    QList<QByteArray> variables;
    // The environment is turned into bytes here, before the start, because execve in the child
    // takes plain pointers. Between fork and exec the child should not allocate memory, so it only
    // uses what is ready.
    for (const QString& variable : environment.toStringList())
        variables << QFile::encodeName(variable);
    // The pointers lead into the arrays held by "variables", so that list must stay alive and
    // unchanged until the process has started. The null pointer added at the end is what execve
    // takes for the end of the list.
    std::vector<char*> variablePointers;
    for (QByteArray& variable : variables)
        variablePointers.push_back(variable.data());
    variablePointers.push_back(nullptr);
    QProcess hold;
    // The title goes as the bytes it is, past QProcess's conversion of arguments.
    const QByteArray holdPath = QFile::encodeName(Hold()), name = ToolPath.toUtf8(), tool = QFile::encodeName(toolPath);
    // Runs in the child before QProcess would execute the program, and executes it itself with the
    // row's raw bytes. Only standard output is moved to the terminal; standard input stays
    // QProcess's pipe, so the newline written below still arrives. If execve fails, the child
    // leaves with 127.
    hold.setChildProcessModifier([&] {
        const int output = ::open(terminalName.constData(), O_RDWR | O_NOCTTY);
        ::dup2(output, STDOUT_FILENO);
        const char* words[] {holdPath.constData(), "--console-title", title.constData(), name.constData(), tool.constData(),
                             nullptr};
        ::execve(words[0], const_cast<char**>(words), variablePointers.data());
        ::_exit(127);
    });
    hold.start(Hold(), {});
    QVERIFY2(hold.waitForStarted(), qPrintable(hold.errorString()));
    QByteArray written;
    QVERIFY(QTest::qWaitFor([&] {
        char buffer[4096];
        // The loop takes what is there and stops at a count of zero or below, which covers both an
        // empty terminal and an error. qWaitFor calls it again until the closing words have come
        // or ten seconds have passed.
        for (ssize_t count = 0; (count = ::read(terminal, buffer, sizeof buffer)) > 0;)
            written.append(buffer, count);
        return written.contains("Press Enter to close.");
    }, 10000));
    hold.write("\n");
    QVERIFY(hold.waitForFinished(5000));
    // ESC ]0; up to BEL is the terminal sequence that sets the window's title. The output must
    // begin with it, so the title is set before the tool writes anything.
    const QByteArray sequence = "\x1b]0;" + shown + "\x07";
    QVERIFY2(written.startsWith(sequence), written.constData());
    // Nothing else of it reaches the terminal as a control.
    const QByteArray rest = written.mid(sequence.size());
    QVERIFY2(!rest.contains('\x1b') && !rest.contains('\x07'), rest.constData());
    // Just the beginning is compared, because a terminal by default turns each newline of the
    // output into a carriage return and a newline.
    QVERIFY(rest.startsWith("tool ran"));
}

// velmor-hold's closing words are in the language that the program's answers take under the same
// environment: both real programs are asked, and agree with the row.
void tst_ConsoleHold::speaksAsTheProgramDoes_posix_data()
{
    // The rows fix an order: LC_ALL goes before LC_MESSAGES and LANG, and LANGUAGE goes before
    // LANG unless the locale is plain C. In LANGUAGE, English decides only when it comes first:
    // "en:de" gives English, while "fr:en:de" passes over both and gives German.
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<bool>("german");
    QTest::newRow("LANG") << QStringList {"LANG=de_DE.UTF-8"} << true;
    QTest::newRow("LC_ALL before LANG") << QStringList {"LANG=en_US.UTF-8", "LC_ALL=de_AT.UTF-8"} << true;
    QTest::newRow("LC_ALL=C before a German LANG") << QStringList {"LANG=de_DE.UTF-8", "LC_ALL=C"} << false;
    QTest::newRow("LC_MESSAGES") << QStringList {"LANG=en_US.UTF-8", "LC_MESSAGES=de_DE.UTF-8"} << true;
    QTest::newRow("LANGUAGE before LANG") << QStringList {"LANG=en_US.UTF-8", "LANGUAGE=de:en"} << true;
    QTest::newRow("LANGUAGE's English first") << QStringList {"LANG=de_DE.UTF-8", "LANGUAGE=en:de"} << false;
    QTest::newRow("LANGUAGE: German after a language without messages")
        << QStringList {"LANG=en_US.UTF-8", "LANGUAGE=fr:de"} << true;
    QTest::newRow("LANGUAGE: English after the first counts for nothing")
        << QStringList {"LANG=en_US.UTF-8", "LANGUAGE=fr:en:de"} << true;
    QTest::newRow("LANGUAGE under LANG=C: no say") << QStringList {"LANG=C", "LANGUAGE=de"} << false;
    QTest::newRow("LANGUAGE under C.UTF-8") << QStringList {"LANG=C.UTF-8", "LANGUAGE=de"} << true;
    QTest::newRow("French") << QStringList {"LANG=fr_FR.UTF-8"} << false;
    QTest::newRow("nothing set") << QStringList {} << false;
}

void tst_ConsoleHold::speaksAsTheProgramDoes_posix()
{
    QFETCH(QStringList, environment);
    QFETCH(bool, german);
    QProcessEnvironment inLanguage = QProcessEnvironment::systemEnvironment();
    // The tester's own language settings would mix with the row's. The two display variables go as
    // well, so the program has to answer --help without a display.
    for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE", "DISPLAY", "WAYLAND_DISPLAY"})
        inLanguage.remove(QLatin1String(name));
    // Split at the first "=" only, so a value may itself hold that character.
    for (const QString& variable : environment)
        inLanguage.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));

    QProcess program;
    program.setProcessEnvironment(inLanguage);
    program.start(QCoreApplication::applicationDirPath() + "/velmor-gui", {"--help"});
    QVERIFY2(program.waitForFinished(60000), qPrintable(program.errorString()));
    // The program's own words, not Qt's, which may come in a language that the program has none of.
    const QString answer = QString::fromUtf8(program.readAllStandardOutput());
    // Without this check an empty or foreign answer would count as "not German" below, and the
    // rows that expect English would pass without the program having answered.
    QVERIFY2(answer.startsWith("Usage: velmor-gui") || answer.startsWith("Aufruf: velmor-gui"), qPrintable(answer));
    QCOMPARE(answer.startsWith("Aufruf: velmor-gui"), german);

    QTemporaryDir dir;
    const QString toolPath = dir.filePath(ToolPath);
    QVERIFY(WriteTool(toolPath, "#!/bin/sh\nexit 3\n"));
    QProcess hold;
    hold.setProcessEnvironment(inLanguage);
    hold.start(Hold(), {ToolPath, toolPath});
    QVERIFY2(hold.waitForStarted(), qPrintable(hold.errorString()));
    hold.write("\n");
    QVERIFY(hold.waitForFinished(5000));
    // How "ß" comes depends on whether this system has the locale: see the next test.
    const QString shown = QString::fromUtf8(hold.readAllStandardOutput());
    // Compared up to the letter before "ß", since that letter may come out differently where the
    // locale is not installed.
    if (german)
        QVERIFY2(shown.startsWith("\nvelmor13f.exe wurde mit dem Exit-Status 3 beendet. Zum Schlie"), qPrintable(shown));
    else
        QCOMPARE(shown, "\nvelmor13f.exe ended with exit status 3. Press Enter to close.\n");
}

// A terminal that does not read UTF-8 gets the words in its own character set, never a byte of a UTF-8
// letter, which it may take for a control (0x9F of "ß" starts a C1 string that swallows the rest).
void tst_ConsoleHold::germanInTheTerminalsCharacterSet_posix_data()
{
    QTest::addColumn<QString>("characters");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("UTF-8") << "C.UTF-8"
                           << QByteArray("Wine richtet … ein\nvelmor13f.exe kann nicht gestartet werden: %1. Zum "
                                         "Schließen die Eingabetaste drücken.\n");
    // Some characters have a spelling in ASCII and others do not: "…" becomes "...", "ß" becomes
    // "ss" as in "Schliessen", and "ü" becomes "?" as in "dr?cken". The note given on the command
    // line is converted just like velmor-hold's own words.
    QTest::newRow("ASCII: spelt otherwise, or ?")
        << "C" << QByteArray("Wine richtet ... ein\nvelmor13f.exe kann nicht gestartet werden: %1. Zum "
                             "Schliessen die Eingabetaste dr?cken.\n");
}

void tst_ConsoleHold::germanInTheTerminalsCharacterSet_posix()
{
    QFETCH(QString, characters);
    QFETCH(QByteArray, shown);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(QLatin1String(name));
    // LANG chooses German and LC_CTYPE alone chooses the character set, so the two vary
    // independently. LC_ALL had to go first, since it would override both.
    environment.insert("LANG", "de_DE.UTF-8");
    environment.insert("LC_CTYPE", characters);
    QTemporaryDir dir;
    QProcess hold;
    hold.setProcessEnvironment(environment);
    hold.start(Hold(), {"--note", "Wine richtet … ein", ToolPath, dir.filePath("missing")});
    QVERIFY2(hold.waitForStarted(), qPrintable(hold.errorString()));
    hold.write("\n");
    QVERIFY(hold.waitForFinished(5000));
    // The system's words for the error come in the locale of messages, which need not be installed.
    const QByteArray output = hold.readAllStandardOutput();
    // The first ": " of the output stands before the system's reason, and the reason ends at ".
    // Zum". That stretch is copied from the output into the expected text, so everything around it
    // is compared and the reason itself is not.
    const qsizetype reason = output.indexOf(": ") + 2;
    QCOMPARE(output, shown.replace("%1", output.mid(reason, output.indexOf(". Zum") - reason)));
}

#else
namespace {

// A tool's last words and how it ends, by cmd.exe: "%cmd" stands for its path.
QString Cmd()
{
    return QDir::toNativeSeparators(qEnvironmentVariable("SystemRoot", "C:\\windows") + "/system32/cmd.exe");
}

// What velmor-hold.exe says when the tool cannot be started: the system's words, as a clause.
QString CannotStart(int error)
{
    // The system's text may end in a full stop and the sentence here adds its own, so every
    // trailing one is removed first. A text ending in "file." is followed by a single stop before
    // "Press Enter".
    QString why = platform::SystemErrorText(error, ToolPath);
    while (why.endsWith(u'.'))
        why.chop(1);
    return ToolPath + " cannot be started: " + why + ". Press Enter to close.\n";
}

// velmor-hold.exe with these words before the marker, and after it the tool's command line.
void StartHold(QProcess& hold, const QString& before, const QString& commandLine)
{
    // Native arguments go into the command line as they are, without QProcess's quoting. The exact
    // text after the marker is what these tests are about, and it also means that "before" has to
    // bring its own quotes around paths with blanks.
    hold.setProgram(Hold());
    hold.setNativeArguments(before + " --command-line " + commandLine);
    hold.start();
}

} // namespace

void tst_ConsoleHold::showsHowTheToolEnded_windows_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("shown");
    // No blank stands before "&", because echo would print it. The tool's line ends in "\r\n" as
    // cmd.exe writes it, while velmor-hold's own lines end in "\n" alone.
    QTest::newRow("exit status (Windows)")
        << "%cmd" << "cmd /c echo last words& exit 3"
        << "last words\r\n\nvelmor13f.exe ended with exit status 3. Press Enter to close.\n";
    // Exit statuses are 32 bits wide: -1073741819 read without a sign is 3221225477, which is
    // 0xC0000005. A small status such as 3 is shown in decimal.
    QTest::newRow("a crash's status, in hex (Windows)")
        << "%cmd" << "cmd /c exit -1073741819" << "\nvelmor13f.exe ended with exit status 0xC0000005. Press Enter to close.\n";
    QTest::newRow("missing (Windows)") << "%dir\\missing.exe" << "velmor13f.exe" << CannotStart(facts::FileNotFound);
    QTest::newRow("random bytes (Windows)") << "%bytes" << "velmor13f.exe" << CannotStart(facts::NotAnExecutable);
}

void tst_ConsoleHold::showsHowTheToolEnded_windows()
{
    QFETCH(QString, program);
    QFETCH(QString, commandLine);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    const QString bytes = QDir::toNativeSeparators(dir.filePath(ToolPath));
    QVERIFY(MakeFileHolding(bytes, QByteArray("\x93\x11\xfe\x02\x7f\x00\x45\x99", 8), false));
    // The placeholders become real paths only here, because the temporary folder does not exist
    // yet when the rows are made.
    program.replace("%cmd", Cmd()).replace("%bytes", bytes).replace("%dir", QDir::toNativeSeparators(dir.path()));

    QProcess hold;
    StartHold(hold, ToolPath + " \"" + program + "\"", commandLine);
    QVERIFY2(hold.waitForStarted(), qPrintable(hold.errorString()));
    // It waits for Enter, however the tool ended.
    QVERIFY(!hold.waitForFinished(300));
    hold.write("\n");
    QVERIFY(hold.waitForFinished(10000));
    QCOMPARE(QString::fromUtf8(hold.readAllStandardOutput()), shown);
}

// The tool's command line is the text after the marker, to the letter: never split and quoted anew.
void tst_ConsoleHold::toolGetsTheCommandLineVerbatim_windows_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("commandLine");
    const QString standin = "\"" + QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + "\\velmor13f.exe\"";
    // Doubled blanks, a tab, uneven quoting and a blank at the end would not survive being split
    // into arguments and joined again. The tab is a separate ordinary literal, since a raw one
    // does not read "\t" as an escape.
    QTest::newRow("blanks, tabs, quotes and backslashes as they stand")
        << "--console-title \"velmor13f.exe – x.iso\" velmor13f.exe " + standin
        << R"(  "C:\a b\velmor13f.exe"  "D:\x \"y\"\\" T)" "\t" R"(S  g \ )";
    // The marker's text occurs three times: inside the quoted title, as the real marker, and
    // inside the tool's own command line. Only the one that is an argument by itself counts, so a
    // plain search for the first or the last occurrence would cut in the wrong place.
    QTest::newRow("a title that holds the marker")
        << "--console-title \"velmor13f.exe – a --command-line b.iso\" velmor13f.exe " + standin
        << R"(C:\velmor13f.exe "D:\a --command-line b.iso" T g )";
    QTest::newRow("-- before the name, no title") << "-- velmor13f.exe " + standin << "velmor13f.exe x";
}

void tst_ConsoleHold::toolGetsTheCommandLineVerbatim_windows()
{
    QFETCH(QString, before);
    QFETCH(QString, commandLine);
    StandinRecord record;
    QProcess hold;
    StartHold(hold, before, commandLine);
    QVERIFY2(hold.waitForStarted(), qPrintable(hold.errorString()));
    QVERIFY(record.waitForStarts(1));
    hold.write("\n");
    QVERIFY(hold.waitForFinished(10000));
    // A list of one entry is expected, so this checks both that the tool was started once and that
    // its command line is the same to the last blank.
    QCOMPARE(record.commandLines(), QStringList {commandLine});
    const QByteArray shown = hold.readAllStandardOutput();
    QVERIFY2(shown.endsWith("velmor13f.exe ended with exit status 0. Press Enter to close.\n"), shown.constData());
}
#endif

// The rules are the program's (Qt's reading of the environment, and of which catalogue it finds): the
// rows that the real programs cannot show on this machine, such as Windows' lists.
void tst_ConsoleHold::languageOfTheUser_data()
{
    // The list is in the user's order of preference. A language without messages, such as French,
    // is passed over, and the first German or English entry decides; when neither occurs, the
    // answer is not German.
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<bool>("german");
    QTest::newRow("German first (Windows)") << QStringList {"de-DE", "en-US"} << true;
    QTest::newRow("English first (Windows)") << QStringList {"en-US", "de-DE"} << false;
    QTest::newRow("German after French (Windows)") << QStringList {"fr-FR", "de-CH"} << true;
    QTest::newRow("neither (Windows)") << QStringList {"fr-FR", "it-IT"} << false;
    QTest::newRow("none") << QStringList {} << false;
    QTest::newRow("a name with @ and no country") << QStringList {"de@euro"} << true;
    // "C" settles the matter as English does, so the "de" after it is not reached.
    QTest::newRow("C first") << QStringList {"C", "de"} << false;
    QTest::newRow("only the language part counts: dsb is not de") << QStringList {"dsb_DE"} << false;
}

void tst_ConsoleHold::languageOfTheUser()
{
    QFETCH(QStringList, languages);
    QFETCH(bool, german);
    // Owns the text that the views below point into. The views are made once this vector is
    // complete, because growing it may move its strings, and a view of a short string would then
    // point to freed memory.
    std::vector<std::string> names;
    for (const QString& language : languages)
        names.push_back(language.toStdString());
    const std::vector<std::string_view> views(names.begin(), names.end());
    QCOMPARE(hold::LanguageOf(views) == hold::Language::German, german);
}

// Creates a QCoreApplication, which applicationDirPath() and QProcess need, but no GUI
// application, so the tests run without a display.
QTEST_GUILESS_MAIN(tst_ConsoleHold)
#include "tst_console_hold.moc"
