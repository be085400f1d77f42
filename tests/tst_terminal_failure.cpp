/*
 * Checks the words a user gets when a terminal or the tool ends badly, or when the file that marks
 * the tool's start cannot be made. The slots work in pairs: a _data function fills a table, and
 * the slot of the same name runs once for each row and fetches the columns by name. In the first
 * two pairs an empty "what" stands for no failure, so one table shows both when a message appears
 * and when none does. No process is started: ends, run times and error output are plain values
 * handed to the functions under test.
 */
#include "launch/terminal_failure.h"
#include "platform/text/system_error.h"

#include <QtTest>

#include <cerrno>
#include <chrono>

using launch::EarlyFailureBound;
using launch::EarlyToolFailure;
using launch::ProgramEnd;
using launch::TerminalEnds;
using launch::TerminalFailure;
using std::chrono::milliseconds;

// QTest carries the values of a column as QVariant, so these types must be known to the meta-type
// system before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(ProgramEnd)
Q_DECLARE_METATYPE(TerminalEnds)
Q_DECLARE_METATYPE(milliseconds)

// What the user hears of a terminal, started for the tool, that has ended; and of a tool started without
// a terminal.
class tst_TerminalFailure : public QObject {
    Q_OBJECT
private slots:
    void report_data();
    void report();
    void earlyToolFailure_data();
    void earlyToolFailure();
    void startMarkerFailure_data();
    void startMarkerFailure();
};

void tst_TerminalFailure::report_data()
{
    // The stand-ins: gnome-terminal hands the command on and ends, xterm runs it itself.
    QTest::addColumn<QString>("terminal");
    // The flag tells a signal from an exit: {true, 11} is reported as "signal 11", {false, 1} as
    // "exit status 1".
    QTest::addColumn<ProgramEnd>("end");
    // Where this is true no message is expected, whatever the end: status 1, signal 9 and status 0
    // all stay silent.
    QTest::addColumn<bool>("holdBegan");
    QTest::addColumn<QByteArray>("errors");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("why");
    const QString none;
    // report() tells the kind of terminal by the end of this path, so only a path ending in xterm
    // is tested as one that runs the command itself.
    const QString handsOn = "/usr/bin/gnome-terminal", runsIt = "/usr/bin/xterm";
    // Status 0 is enough for a terminal that hands the command on, even with the tool not yet
    // begun, and a warning in the error output alone makes no failure.
    QTest::newRow("ended well, the tool to come (a first instance took it)")
        << handsOn << ProgramEnd {false, 0} << false << QByteArray("warning: theme\n") << none << none;
    QTest::newRow("failed after the tool ran: its own window said how")
        << handsOn << ProgramEnd {false, 1} << true << QByteArray() << none << none;
    QTest::newRow("killed after the tool ran") << handsOn << ProgramEnd {true, 9} << true << QByteArray() << none << none;
    QTest::newRow("failed before, with its reason")
        << handsOn << ProgramEnd {false, 1} << false
        << QByteArray("# Error constructing proxy for org.gnome.Terminal: Cannot autolaunch D-Bus\n")
        << "The terminal for the tool ended with exit status 1 before the tool started:\n/usr/bin/gnome-terminal"
        << "It said:\n# Error constructing proxy for org.gnome.Terminal: Cannot autolaunch D-Bus";
    // Output of nothing but line ends counts as silence, so no empty "It said:" is expected.
    QTest::newRow("killed before, silent")
        << handsOn << ProgramEnd {true, 11} << false << QByteArray("\n\n")
        << "The terminal for the tool was ended by signal 11 before the tool started:\n/usr/bin/gnome-terminal"
        << "It gave no reason.";
    QByteArray many;
    for (int i = 1; i <= 30; ++i)
        many += "line " + QByteArray::number(i) + "\n";
    QStringList last;
    for (int i = 21; i <= 30; ++i)
        last << "line " + QString::number(i);
    QTest::newRow("long output: its last lines")
        << handsOn << ProgramEnd {false, 2} << false << many
        << "The terminal for the tool ended with exit status 2 before the tool started:\n/usr/bin/gnome-terminal"
        << "It said:\n" + last.join(u'\n');
    // xterm ends after the command it runs: ending well without having begun it is no success.
    QTest::newRow("a terminal that runs the command itself ended well without it")
        << runsIt << ProgramEnd {false, 0} << false << QByteArray("xterm: cannot load font \"x\"\n")
        << "The terminal for the tool ended with exit status 0 before the tool started:\n/usr/bin/xterm"
        << "It said:\nxterm: cannot load font \"x\"";
    QTest::newRow("a terminal that runs the command itself ended well after it")
        << runsIt << ProgramEnd {false, 0} << true << QByteArray() << none << none;
}

void tst_TerminalFailure::report()
{
    QFETCH(QString, terminal);
    QFETCH(ProgramEnd, end);
    QFETCH(bool, holdBegan);
    QFETCH(QByteArray, errors);
    QFETCH(QString, what);
    QFETCH(QString, why);
    const TerminalEnds ends = terminal.endsWith("xterm") ? TerminalEnds::AfterItsCommand : TerminalEnds::OnceHandedOn;
    const auto failure = TerminalFailure(terminal, ends, end, holdBegan, errors);
    // QCOMPARE leaves the function when it fails, so past this line a failure that is present is
    // also an expected one.
    QCOMPARE(failure.has_value(), !what.isEmpty());
    if (failure) {
        QCOMPARE(failure->what, what);
        QCOMPARE(failure->why, why);
    }
}

void tst_TerminalFailure::earlyToolFailure_data()
{
    QTest::addColumn<ProgramEnd>("end");
    QTest::addColumn<milliseconds>("ranFor");
    QTest::addColumn<QByteArray>("errors");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("why");
    const QString none;
    const QString tool = "/opt/velmor/velmor13f.exe";
    // Has to stay within EarlyFailureBound, or the rows that expect a message would get none.
    const milliseconds atOnce(300);
    // The exit status decides, not the output: words on the error output do not turn status 0 into
    // a failure.
    QTest::newRow("ended well at once") << ProgramEnd {false, 0} << atOnce << QByteArray("fixme:ntdll\n") << none
                                        << none;
    // Both lines come back whole, only the last line end is dropped. Four backslashes in the
    // literal are two in the text.
    QTest::newRow("failed at once, with wine's words")
        << ProgramEnd {false, 53} << atOnce
        << QByteArray("0024:err:module:import_dll Library MSVCR71.dll not found\n"
                      "0024:err:module:loader_init Importing dlls for L\"Z:\\\\opt\\\\velmor13f.exe\" failed\n")
        << "The tool ended with exit status 53 right after its start:\n" + tool
        << "It said:\n0024:err:module:import_dll Library MSVCR71.dll not found\n"
           "0024:err:module:loader_init Importing dlls for L\"Z:\\\\opt\\\\velmor13f.exe\" failed";
    QTest::newRow("killed at once, silent")
        << ProgramEnd {true, 11} << atOnce << QByteArray()
        << "The tool was ended by signal 11 right after its start:\n" + tool << "It gave no reason.";
    // The bound itself still counts as early; the next row, one millisecond longer, expects no
    // message.
    QTest::newRow("failed at the bound: still its start")
        << ProgramEnd {false, 1} << milliseconds(EarlyFailureBound) << QByteArray("cannot open the image\n")
        << "The tool ended with exit status 1 right after its start:\n" + tool << "It said:\ncannot open the image";
    QTest::newRow("failed after the bound: the tool was at work")
        << ProgramEnd {false, 1} << milliseconds(EarlyFailureBound) + milliseconds(1)
        << QByteArray("write error\n") << none << none;
    QTest::newRow("killed after the bound") << ProgramEnd {true, 9} << milliseconds(EarlyFailureBound) * 6
                                            << QByteArray() << none << none;
}

void tst_TerminalFailure::earlyToolFailure()
{
    QFETCH(ProgramEnd, end);
    QFETCH(milliseconds, ranFor);
    QFETCH(QByteArray, errors);
    QFETCH(QString, what);
    QFETCH(QString, why);
    // The path is the one the rows build their expected text from, so the two must change
    // together.
    const auto failure = EarlyToolFailure("/opt/velmor/velmor13f.exe", end, ranFor, errors);
    QCOMPARE(failure.has_value(), !what.isEmpty());
    if (failure) {
        QCOMPARE(failure->what, what);
        QCOMPARE(failure->why, why);
    }
}

void tst_TerminalFailure::startMarkerFailure_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("why");
    // Names the folder that startMarkerFailure() passes in; a change to one needs the same change
    // to the other.
    const QString start = "No file can be made in /tmp/velmor-gui-1000 to tell whether the terminal started the tool: ";
    // The expected reason is asked of SystemErrorText too, so the row holds in whatever words or
    // language the system describes the error.
    QTest::newRow("the system's reason") << int(EROFS) << start + platform::SystemErrorText(EROFS);
    // Error 0 means that no system call gave a reason: the folder itself was refused, and the text
    // must say why and what to do.
    QTest::newRow("a folder that is not the user's own")
        << 0 << start + "it is a link or another user's folder, not a folder of your own. Remove it, or set TMPDIR "
                        "to a folder of your own.";
}

void tst_TerminalFailure::startMarkerFailure()
{
    QFETCH(int, error);
    QFETCH(QString, why);
    const platform::Failure failure
        = launch::StartMarkerFailure("/opt/velmor/velmor13f.exe", {"/tmp/velmor-gui-1000", error});
    QCOMPARE(failure.what, "The tool cannot be started:\n/opt/velmor/velmor13f.exe");
    QCOMPARE(failure.why, why);
}

QTEST_APPLESS_MAIN(tst_TerminalFailure)
#include "tst_terminal_failure.moc"
