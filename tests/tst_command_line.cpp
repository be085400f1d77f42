#include "shell/desktop_handover.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class tst_CommandLine : public QObject {
    Q_OBJECT
private slots:
    void program_data();
    void program();
#ifndef Q_OS_WIN
    void qtOptionAfterEndOfOptions_posix();
#endif
};

namespace {

QString Program()
{
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath() + QStringLiteral("/velmor-gui.exe");
#else
    return QCoreApplication::applicationDirPath() + QStringLiteral("/velmor-gui");
#endif
}

} // namespace

void tst_CommandLine::program_data()
{
    // answer: what the program says on the standard output, or on the error output where onError.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("display");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("onError");
    QTest::newRow("--help") << QStringList {"--help"} << true << 0 << "Usage: velmor-gui" << false;
    QTest::newRow("--version") << QStringList {"--version"} << true << 0 << "velmor-gui " VELMOR_VERSION "\n" << false;
    QTest::newRow("an unknown option") << QStringList {"--bogus", "a.iso"} << true << 2 << "Unknown option 'bogus'" << true;
    // Qt's own option is taken out before the program reads the rest.
    QTest::newRow("--help after a Qt option") << QStringList {"-platform", "offscreen", "--help"} << false << 0
                                              << "Usage: velmor-gui" << false;
#ifndef Q_OS_WIN
    // Where a program with a window would fail for want of a display.
    QTest::newRow("--help without a display_posix") << QStringList {"--help"} << false << 0 << "Usage: velmor-gui"
                                                    << false;
    QTest::newRow("--version without a display_posix") << QStringList {"-v"} << false << 0 << VELMOR_VERSION << false;
#endif
}

void tst_CommandLine::program()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, display);
    QFETCH(int, exitStatus);
    QFETCH(QString, answer);
    QFETCH(bool, onError);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (display)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(Program(), arguments);
    QVERIFY(program.waitForStarted());
    const auto stop = qScopeGuard([&] {
        program.kill();
        program.waitForFinished();
    });
    // It ends by itself, with no window to close.
    QVERIFY(program.waitForFinished(60000));
    // Windows ends the lines of a text stream with CR LF.
    const auto text = [](const QByteArray& bytes) {
        return QString::fromLocal8Bit(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    };
    const QString out = text(program.readAllStandardOutput());
    const QString err = text(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == exitStatus, qPrintable(err));
    if (onError) {
        QVERIFY2(err.contains(answer), qPrintable(err));
        QVERIFY2(out.isEmpty(), qPrintable(out));
    } else {
        QVERIFY2(out.contains(answer), qPrintable(out));
        // Qt may warn there (XDG_RUNTIME_DIR), but neither the answer nor a refusal of the program's is there.
        QVERIFY2(!err.contains(answer) && !err.contains(QLatin1String("velmor-gui:")), qPrintable(err));
    }
}

#ifndef Q_OS_WIN
// Qt takes its own options out of argv wherever they stand; past "--" they are image names.
void tst_CommandLine::qtOptionAfterEndOfOptions_posix()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(dir.path());
    program.start(Program(), {QStringLiteral("--"), QStringLiteral("-reverse")});
    QVERIFY(program.waitForStarted());
    const auto stop = qScopeGuard([&] {
        program.kill();
        program.waitForFinished();
    });
    // There is no such file: the report names it, on the error output as in the box.
    QByteArray err;
    const QByteArray wanted = QFile::encodeName(dir.path() + QStringLiteral("/-reverse"));
    QVERIFY2(QTest::qWaitFor([&] {
                 err += program.readAllStandardError();
                 return err.contains(wanted) || program.state() == QProcess::NotRunning;
             }, 60000) && err.contains(wanted),
             err.constData());
}
#endif

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_command_line.moc"
