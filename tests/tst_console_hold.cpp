#include "standin_record.h"

#include <QProcess>
#include <QtTest>

#include <csignal>
#include <cstring>

// velmor-hold, the program between the terminal and the tool: runs the tool from its own argument
// list, then shows how it ended and waits for Enter.
class tst_ConsoleHold : public QObject {
    Q_OBJECT
private slots:
    void showsHowTheToolEnded_data();
    void showsHowTheToolEnded();
    void toolGetsItsArgumentsWhole();
};

namespace {

const QString ToolPath = QStringLiteral("velmor13f.exe");

QString Hold()
{
    return QCoreApplication::applicationDirPath() + "/velmor-hold";
}

} // namespace

void tst_ConsoleHold::showsHowTheToolEnded_data()
{
    QTest::addColumn<QByteArray>("tool");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<QString>("shown");
    QTest::newRow("exit status")
        << QByteArray("#!/bin/sh\necho last words\nexit 3\n") << true
        << "last words\n\nvelmor13f.exe ended with exit status 3. Press Enter to close.\n";
    QTest::newRow("killed")
        << QByteArray("#!/bin/sh\nkill -KILL $$\n") << true
        << QString("\nvelmor13f.exe was ended by signal %1 (%2). Press Enter to close.\n")
               .arg(SIGKILL)
               .arg(QString::fromLocal8Bit(strsignal(SIGKILL)));
    // Without "#!" a shell would run it; the tool is never handed to one.
    QTest::newRow("text without #!")
        << QByteArray("touch pwned\necho ran\n") << true
        << "velmor13f.exe cannot be started: " + qt_error_string(ENOEXEC) + ". Press Enter to close.\n";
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
        file.close();
        if (executable)
            QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
    }

    QProcess hold;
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
    QCOMPARE(record.starts(), QList<QStringList> {arguments});
    QVERIFY(hold.readAllStandardOutput().endsWith("velmor13f.exe ended with exit status 0. Press Enter to close.\n"));
}

QTEST_GUILESS_MAIN(tst_ConsoleHold)
#include "tst_console_hold.moc"
