#include "shell/desktop_handover.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

class tst_CommandLine : public QObject {
    Q_OBJECT
private slots:
    void program_data();
    void program();
#ifndef Q_OS_WIN
    void qtOptionAfterEndOfOptions_posix();
    void namedPlatformWithoutDisplay_posix_data();
    void namedPlatformWithoutDisplay_posix();
    void systemLanguage_posix_data();
    void systemLanguage_posix();
    void answerThatCannotBeWritten_posix_data();
    void answerThatCannotBeWritten_posix();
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

struct Answered {
    int exitStatus = 0;
    QString out;
    QString err;
};

// What the program answers when it ends by itself; nothing when it does not end, or crashes.
std::optional<Answered> Run(const QString& program, const QStringList& arguments,
                            const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    const auto stop = qScopeGuard([&] {
        process.kill();
        process.waitForFinished();
    });
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    // Windows ends the lines of a text stream with CR LF.
    const auto text = [](const QByteArray& bytes) {
        return QString::fromLocal8Bit(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    };
    return Answered {process.exitCode(), text(process.readAllStandardOutput()), text(process.readAllStandardError())};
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
#ifdef Q_OS_WIN
    QTest::newRow("/?_windows") << QStringList {"/?"} << false << 0 << "Usage: velmor-gui" << false;
#endif
#ifndef Q_OS_WIN
    // Where a program with a window would fail for want of a display.
    QTest::newRow("--help without a display_posix") << QStringList {"--help"} << false << 0 << "Usage: velmor-gui"
                                                    << false;
    QTest::newRow("--version without a display_posix") << QStringList {"-v"} << false << 0 << VELMOR_VERSION << false;
    // Refused before Qt would abort for want of one.
    QTest::newRow("an unknown option without a display_posix") << QStringList {"-x"} << false << 2
                                                               << "Unknown option 'x'" << true;
    QTest::newRow("an unknown option among Qt's, without a display_posix")
        << QStringList {"-reverse", "-style", "fusion", "--bogus", "a.iso"} << false << 2 << "Unknown option 'bogus'"
        << true;
    // Not Qt's abort, which blames the installation.
    QTest::newRow("no display_posix") << QStringList {"a.iso"} << false << 3 << "needs a desktop session" << true;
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
    const std::optional<Answered> answered = Run(Program(), arguments, environment);
    // It ends by itself, with no window to close.
    QVERIFY2(answered, "it did not end by itself, or it crashed");
    QVERIFY2(answered->exitStatus == exitStatus, qPrintable(answered->err));
    if (onError) {
        QVERIFY2(answered->err.contains(answer), qPrintable(answered->err));
        QVERIFY2(answered->out.isEmpty(), qPrintable(answered->out));
    } else {
        QVERIFY2(answered->out.contains(answer), qPrintable(answered->out));
        // Qt may warn there (XDG_RUNTIME_DIR), but neither the answer nor a refusal of the program's is there.
        QVERIFY2(!answered->err.contains(answer) && !answered->err.contains(QLatin1String("velmor-gui:")),
                 qPrintable(answered->err));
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

// With a platform named, the program starts without a display: the report of a missing image comes once
// the window is up.
void tst_CommandLine::namedPlatformWithoutDisplay_posix_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform");
    QTest::newRow("QT_QPA_PLATFORM") << QStringList {} << "offscreen";
    QTest::newRow("-platform") << QStringList {"-platform", "offscreen"} << "";
}

void tst_CommandLine::namedPlatformWithoutDisplay_posix()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QLatin1String(name));
    if (!platform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(Program(), arguments << dir.filePath(QStringLiteral("missing.iso")));
    QVERIFY(program.waitForStarted());
    const auto stop = qScopeGuard([&] {
        program.kill();
        program.waitForFinished();
    });
    QByteArray err;
    const QByteArray wanted = QFile::encodeName(dir.filePath(QStringLiteral("missing.iso")));
    QVERIFY2(QTest::qWaitFor([&] {
                 err += program.readAllStandardError();
                 return err.contains(wanted) || program.state() == QProcess::NotRunning;
             }, 60000) && err.contains(wanted),
             err.constData());
}

// The help and the refusals in the language the environment names, as Qt reads it (no system locale of that
// name needs to exist), and wholly so: no line of the English answer is among them.
void tst_CommandLine::systemLanguage_posix_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    // withoutQtsTranslations: from a copy of the program whose Qt has no translations to give.
    QTest::addColumn<bool>("withoutQtsTranslations");
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("says");
    const QStringList german {"LANG=de_DE.UTF-8"};
    QTest::newRow("--help under LANG") << QStringList {"--help"} << german << false << true << "Aufruf: velmor-gui";
    QTest::newRow("an unknown option under LANG") << QStringList {"-x", "a.iso"} << german << false << true
                                                  << "velmor-gui: Unbekannte Option 'x'.";
    QTest::newRow("a value for a switch under LC_ALL")
        << QStringList {"--help=all"} << QStringList {"LANG=C", "LC_ALL=de_DE.UTF-8"} << false << true
        << "Wert unerwartet nach '--help'";
    QTest::newRow("unknown options under LANGUAGE") << QStringList {"-x", "-y"}
                                                    << QStringList {"LANG=en_US.UTF-8", "LANGUAGE=de:en"} << false
                                                    << true << "Unbekannte Optionen: x, y.";
    QTest::newRow("an unknown option without Qt's translations") << QStringList {"--bogus"} << german << true << true
                                                                 << "velmor-gui: Unbekannte Option 'bogus'.";
    QTest::newRow("no display under LANG") << QStringList {"a.iso"} << german << false << true
                                           << "velmor-gui: Das Programm braucht eine Desktop-Sitzung";
    QTest::newRow("--help under LANG=en_US") << QStringList {"--help"} << QStringList {"LANG=en_US.UTF-8"} << false
                                             << false << "Usage: velmor-gui";
    // As gettext has it: the C locale speaks English whatever LANGUAGE asks for.
    QTest::newRow("LANGUAGE under LANG=C") << QStringList {"-x"} << QStringList {"LANG=C", "LANGUAGE=de"} << false
                                           << false << "velmor-gui: Unknown option 'x'.";
}

void tst_CommandLine::systemLanguage_posix()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(bool, withoutQtsTranslations);
    QFETCH(bool, german);
    QFETCH(QString, says);
    QProcessEnvironment plain = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE", "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        plain.remove(QLatin1String(name));
    QProcessEnvironment inLanguage = plain;
    for (const QString& variable : environment)
        inLanguage.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    plain.insert(QStringLiteral("LANG"), QStringLiteral("C"));

    QString program = Program();
    QTemporaryDir copy;
    if (withoutQtsTranslations) {
        QVERIFY(copy.isValid());
        program = copy.filePath(QStringLiteral("velmor-gui"));
        QVERIFY(QFile::copy(Program(), program));
        QFile conf(copy.filePath(QStringLiteral("qt.conf")));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("[Paths]\nTranslations=" + QFile::encodeName(copy.filePath(QStringLiteral("none"))) + '\n');
    }
    const std::optional<Answered> english = Run(Program(), arguments, plain);
    const std::optional<Answered> answered = Run(program, arguments, inLanguage);
    QVERIFY(english && answered);
    QCOMPARE(answered->exitStatus, english->exitStatus);
    const QString text = answered->out + answered->err;
    QVERIFY2(text.contains(says), qPrintable(text));
    if (!german) {
        QCOMPARE(text, english->out + english->err);
        return;
    }
    const QStringList englishLines = (english->out + english->err).split(u'\n');
    for (const QString& line : text.split(u'\n'))
        QVERIFY2(line.isEmpty() || !englishLines.contains(line), qPrintable(line));
}
#endif

#ifndef Q_OS_WIN
void tst_CommandLine::answerThatCannotBeWritten_posix_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("outputClosed");
    QTest::newRow("--help, its output closed") << QStringList {"--help"} << true;
    QTest::newRow("--version, its output closed") << QStringList {"--version"} << true;
    QTest::newRow("--help into a pipe that nobody reads") << QStringList {"--help"} << false;
    QTest::newRow("--version into a pipe that nobody reads") << QStringList {"-v"} << false;
}

// An answer that reaches nobody is no success: a script that asks for it must learn so.
void tst_CommandLine::answerThatCannotBeWritten_posix()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, outputClosed);
    QProcess program;
    program.setChildProcessModifier([outputClosed] {
        if (outputClosed) {
            ::close(STDOUT_FILENO);
            return;
        }
        int ends[2];
        if (::pipe(ends) == 0) {
            ::close(ends[0]);
            ::dup2(ends[1], STDOUT_FILENO);
            ::close(ends[1]);
        }
    });
    program.start(Program(), arguments);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    const QByteArray errors = program.readAllStandardError();
    QVERIFY2(program.exitCode() == 1, errors.constData());
    QVERIFY2(errors.contains("velmor-gui: the answer could not be written to the standard output: "),
             errors.constData());
}
#endif

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_command_line.moc"
