#include "launch/terminal_table.h"

#include <QtTest>

#include <algorithm>

using launch::ChooseTerminal;
using launch::TerminalTable;
using launch::SecondRuns;
using launch::Terminal;
using launch::TerminalRow;

Q_DECLARE_METATYPE(TerminalRow)

class tst_TerminalTable : public QObject {
    Q_OBJECT
private slots:
    void everyRow_data();
    void everyRow();
    void choice_data();
    void choice();
};

void tst_TerminalTable::everyRow_data()
{
    QTest::addColumn<TerminalRow>("row");
    for (const TerminalRow& row : TerminalTable())
        QTest::newRow(qPrintable(row.name)) << row;
}

void tst_TerminalTable::everyRow()
{
    QFETCH(TerminalRow, row);
    QVERIFY(!row.name.isEmpty() && !row.name.contains(u'/'));
    // Each row is a terminal whose real runs, a second start while the first is open among them,
    // the end-to-end checks make.
    QVERIFY2(QString(E2E_TERMINALS).split(u' ').contains(row.name),
             qPrintable(row.name + " is not in VELMOR_E2E_TERMINALS (tests/CMakeLists.txt): no end-to-end check runs it"));
    const auto same = [&](const TerminalRow& other) { return other.name == row.name; };
    QCOMPARE(std::count_if(TerminalTable().begin(), TerminalTable().end(), same), 1);

    // The last word takes the rest as the command; a word after it would be taken as the program.
    const QStringList takesTheCommand {"-e", "-x", "--"};
    QVERIFY(!row.option.isEmpty());
    QVERIFY2(takesTheCommand.contains(row.option.last()), qPrintable(row.option.join(u' ')));
    for (const QString& word : row.option.first(row.option.size() - 1))
        QVERIFY2(!takesTheCommand.contains(word), qPrintable(row.option.join(u' ')));
    // The title option takes the next word, never the command.
    QVERIFY(!takesTheCommand.contains(row.titleOption));

    // A second click must not hand the image name to a shell.
    QVERIFY(row.second.runs != SecondRuns::HandedToFirstAsShellLine);

    // Chosen, by name or found on PATH, the row brings all it says about the command.
    const auto none = [](const QString&) { return QString(); };
    const auto onPath = [&](const QString& name) { return name == row.name ? "/path/" + name : QString(); };
    for (const std::optional<Terminal>& chosen :
         {ChooseTerminal("/usr/bin/" + row.name, none), ChooseTerminal("", onPath)}) {
        QVERIFY(chosen);
        QCOMPARE(chosen->option, row.option);
        QCOMPARE(chosen->refusedInCommand, row.refusedInCommand);
        QCOMPARE(chosen->titleOption, row.titleOption);
        QCOMPARE(chosen->titleSequences, row.titleSequences);
    }

    // Debian's wrapper only turns its options into those of the terminal it runs.
    const QLatin1String wrapper(".wrapper");
    if (row.name.endsWith(wrapper)) {
        const QString wrapped = row.name.chopped(wrapper.size());
        const auto terminal = std::find_if(TerminalTable().begin(), TerminalTable().end(),
                                           [&](const TerminalRow& other) { return other.name == wrapped; });
        QVERIFY(terminal != TerminalTable().end());
        QVERIFY(terminal->second == row.second);
    }
}

void tst_TerminalTable::choice_data()
{
    QTest::addColumn<QString>("alternative");
    QTest::addColumn<QStringList>("onPath");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("option");
    QTest::newRow("the alternative before the terminals on PATH")
        << "/usr/bin/lxterminal" << QStringList {"xterm", "gnome-terminal"} << "/usr/bin/lxterminal" << QStringList {"-e"};
    QTest::newRow("no alternative: the first known on PATH")
        << "" << QStringList {"xterm", "xfce4-terminal"} << "/path/xfce4-terminal"
        << QStringList {"--dynamic-title-mode=replace", "-x"};
    QTest::newRow("an unknown alternative gives way to a known terminal")
        << "/usr/bin/foot" << QStringList {"xterm"} << "/path/xterm" << QStringList {"-e"};
    QTest::newRow("an unknown xterm only when no known one is there")
        << "/opt/bin/xterm-hi" << QStringList {} << "/opt/bin/xterm-hi" << QStringList {"-e"};
    QTest::newRow("an unknown xterm gives way to a known terminal")
        << "/opt/bin/xterm-hi" << QStringList {"lxterminal"} << "/path/lxterminal" << QStringList {"-e"};
    QTest::newRow("koi8rxterm gives way to xterm of its package")
        << "/usr/bin/koi8rxterm" << QStringList {"xterm"} << "/path/xterm" << QStringList {"-e"};
    QTest::newRow("an unknown terminal alone: none") << "/usr/bin/foot" << QStringList {} << "" << QStringList();
    QTest::newRow("nothing at all") << "" << QStringList {} << "" << QStringList();
}

void tst_TerminalTable::choice()
{
    QFETCH(QString, alternative);
    QFETCH(QStringList, onPath);
    QFETCH(QString, program);
    QFETCH(QStringList, option);
    const std::optional<Terminal> chosen = ChooseTerminal(alternative, [&](const QString& name) {
        return onPath.contains(name) ? "/path/" + name : QString();
    });
    QCOMPARE(chosen ? chosen->program : QString(), program);
    QCOMPARE(chosen ? chosen->option : QStringList(), option);
}

QTEST_GUILESS_MAIN(tst_TerminalTable)
#include "tst_terminal_table.moc"
