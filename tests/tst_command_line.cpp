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
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("display");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("outHas");
    QTest::addColumn<QString>("errHas");
    QTest::newRow("--help") << QStringList {"--help"} << true << 0 << "Usage: velmor-gui" << "";
    QTest::newRow("--version") << QStringList {"--version"} << true << 0 << "velmor-gui " VELMOR_VERSION "\n" << "";
    QTest::newRow("an unknown option") << QStringList {"--bogus", "a.iso"} << true << 2 << ""
                                       << "Unknown option 'bogus'";
    // Qt's own option is taken out before the program reads the rest.
    QTest::newRow("--help after a Qt option") << QStringList {"-platform", "offscreen", "--help"} << false << 0
                                              << "Usage: velmor-gui" << "";
#ifndef Q_OS_WIN
    // Where a program with a window would fail for want of a display.
    QTest::newRow("--help without a display_posix") << QStringList {"--help"} << false << 0 << "Usage: velmor-gui"
                                                    << "";
    QTest::newRow("--version without a display_posix") << QStringList {"-v"} << false << 0 << VELMOR_VERSION << "";
#endif
}

void tst_CommandLine::program()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, display);
    QFETCH(int, exitStatus);
    QFETCH(QString, outHas);
    QFETCH(QString, errHas);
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
    QVERIFY2(out.contains(outHas) && (!outHas.isEmpty() || out.isEmpty()), qPrintable(out));
    // Qt may warn on the error output (XDG_RUNTIME_DIR) whatever the program says.
    QVERIFY2(err.contains(errHas), qPrintable(err));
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
