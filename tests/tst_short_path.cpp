/*
 * Checks the short form of a path, how it is judged to open the same file, and what is reported
 * when there is none. On Windows the tests ask the system through ShortPathOf. Elsewhere
 * ShortPathUnderWine is given a shell script in place of wine and a file in place of the helper,
 * so each row decides what the helper prints and how it exits. The answer is read line by line:
 * the short path, same or other, the Unix file, kept or changed, and the best-fit form. The last
 * two tests cover a helper that prints far too much and one that never ends.
 */
#include "platform/files/short_path.h"

#include "platform/text/system_error.h"

#include "file_fixtures.h"

#include <QtTest>

// What the system answers for a path's short form: Windows itself, or wine through the helper.
class tst_ShortPath : public QObject {
    Q_OBJECT
private slots:
#ifdef Q_OS_WIN
    void fromWindows();
    void noFileNoAnswer();
#else
    void throughWine_data();
    void throughWine();
    void bestFitFormThroughWine_data();
    void bestFitFormThroughWine();
    void floodingHelperIsReadToItsEnd();
    void hungHelperIsEndedWithItsChildren();
#endif
};

#ifdef Q_OS_WIN
// Under wine every name has one; a volume of Windows itself may keep none, and the name stays long.
void tst_ShortPath::fromWindows()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = QDir::toNativeSeparators(dir.filePath(QStringLiteral("łódź image.iso")));
    QVERIFY(MakeFile(path));
    const platform::ShortPath answer = platform::ShortPathOf(path);
    QCOMPARE(answer.failure, QString());
    // On failure the message shows the path that came back.
    QVERIFY2(answer.sameFile, qPrintable(answer.path));
}

void tst_ShortPath::noFileNoAnswer()
{
    QTemporaryDir dir;
    const platform::ShortPath answer = platform::ShortPathOf(QDir::toNativeSeparators(dir.filePath("missing.iso")));
    QCOMPARE(answer.path, QString());
    QVERIFY(!answer.failure.isEmpty());
}
#else
// A wine that is a shell script: it shows what it was given, or answers as FAKE_ANSWER says.
void tst_ShortPath::throughWine_data()
{
    // Shell code that the script runs with eval; it plays the helper's part, its output and exit
    // status included.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("helperThere");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("sameFile");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("unixPath");
    QTest::addColumn<std::optional<bool>>("kept");
    // The backslashes are halved twice, by C++ and by the shell's printf: four here become one in
    // the answer. The expected path has no carriage return, so lines ending in CR LF must be read
    // like those ending in LF.
    QTest::newRow("the short form of the very file (POSIX)") << "printf 'Z:\\\\__D_~SOK.ISO\\r\\nsame\\r\\n'" << true
                                                              << "Z:\\__D_~SOK.ISO" << true << QString()
        << QString() << std::optional<bool>();
    // The path is still handed over and there is no failure. Only sameFile tells the caller that
    // this name leads elsewhere.
    QTest::newRow("a short form that opens another file (POSIX)")
        << "printf 'Z:\\\\A~1.ISO\\nother\\n'" << true << "Z:\\A~1.ISO" << false << QString()
        << QString() << std::optional<bool>();
    QTest::newRow("the helper's arguments and the variables reach it (POSIX)")
        << "printf '%s|%s|%s\\nsame\\n' \"${1##*/}\" \"$2\" \"$WINEPREFIX\"" << true
        << "velmor-shortname.exe|Z:\\łódź.iso|/p" << true << QString()
        << QString() << std::optional<bool>();
    // What the helper prints before exit status 1 is taken as the reason. In the next row the text
    // goes to the error output and the status is 3, so the failure names the status and not the
    // text.
    QTest::newRow("none, and why (POSIX)") << "echo 'File not found.'; exit 1" << true << QString() << false
                                           << "File not found."
        << QString() << std::optional<bool>();
    QTest::newRow("wine fails (POSIX)") << "echo 'wine: could not load kernel32.dll' >&2; exit 3" << true << QString()
                                        << false << "velmor-shortname.exe ended without an answer (exit status 3)."
        << QString() << std::optional<bool>();
    QTest::newRow("the helper is missing (POSIX)") << "exit 0" << false << QString() << false
                                                   << "velmor-shortname.exe: " + platform::SystemErrorText(ENOENT)
        << QString() << std::optional<bool>();
    // The octal bytes 341 273 207 are the UTF-8 form of the letter in Việt, so the Unix path must
    // be decoded as UTF-8.
    QTest::newRow("the Unix file it opens, and the long form changed by the code page (POSIX)")
        << "printf 'Z:\\\\VI_T~C0O.ISO\\r\\nsame\\r\\n/i/Vi\\341\\273\\207t.iso\\r\\nchanged\\r\\n'" << true
        << "Z:\\VI_T~C0O.ISO" << true << QString() << QStringLiteral("/i/Việt.iso") << std::optional<bool>(false);
    // The empty third line keeps its place: it gives an empty unixPath, and "kept" is still read
    // as the fourth.
    QTest::newRow("no Unix file named, the long form kept (POSIX)")
        << "printf 'Z:\\\\GR__~ITA.ISO\\nsame\\n\\nkept\\n'" << true << "Z:\\GR__~ITA.ISO" << true << QString()
        << QString() << std::optional<bool>(true);
}

void tst_ShortPath::throughWine()
{
    QFETCH(QString, answer);
    QFETCH(bool, helperThere);
    QFETCH(QString, path);
    QFETCH(bool, sameFile);
    QFETCH(QString, failure);
    QFETCH(QString, unixPath);
    QFETCH(std::optional<bool>, kept);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString wine = dir.filePath("wine");
    QVERIFY(MakeFileHolding(wine, "#!/bin/sh\neval \"$FAKE_ANSWER\"\n", true));
    const QString helper = dir.filePath(platform::ShortPathHelperName);
    if (helperThere)
        QVERIFY(MakeFile(helper));
    // The variables come as NAME=value texts; FAKE_ANSWER travels to the script on the same way as
    // WINEPREFIX.
    const platform::ShortPath got = platform::ShortPathUnderWine(
        wine, helper, {"WINEPREFIX=/p", "FAKE_ANSWER=" + answer}, QStringLiteral("Z:\\łódź.iso"));
    QCOMPARE(got.path, path);
    QCOMPARE(got.sameFile, sameFile);
    // Only the end is compared because the text for a missing helper may begin with its folder,
    // which is a new one in each run.
    QVERIFY2(got.failure.endsWith(failure), qPrintable(got.failure));
    // Every text ends with an empty one, so the check above would let a failure through in the
    // rows that expect none. This one catches it.
    QCOMPARE(got.failure.isEmpty(), failure.isEmpty());
    QCOMPARE(got.unixPath, unixPath);
    QCOMPARE(got.longFormKept, kept);
}

namespace {

// The most memory this process has held so far (VmHWM), in KB.
qint64 PeakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // A line such as "VmHWM:   5120 kB" loses its first six characters and the blanks around it;
    // the first word, 5120, is the number.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Gives the script's path, or an empty text if either file could not be written, which the callers
// check. The helper itself stays empty, as the script never runs it.
QString FakeWine(const QTemporaryDir& dir, const QByteArray& script)
{
    const QString wine = dir.filePath("wine");
    return MakeFileHolding(wine, "#!/bin/sh\n" + script, true) && MakeFile(dir.filePath(platform::ShortPathHelperName))
               ? wine
               : QString();
}

} // namespace

// The fifth line: what an ANSI program's C runtime reads of the path, best fit and all.
void tst_ShortPath::bestFitFormThroughWine_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<std::optional<QString>>("bestFit");
    // The path asked for below has a fullwidth quotation mark, U+FF02, and the fifth line has the
    // plain one, as a code page's best fit would make it.
    QTest::newRow("the path through the code page (POSIX)")
        << "printf 'Z:\\\\X~1\\nsame\\n/x\\nchanged\\nZ:\\\\x\"y\\n'" << std::optional<QString>("Z:\\x\"y");
    // With four lines the form is unset, which differs from a form that is there but empty.
    QTest::newRow("an older helper, without it (POSIX)")
        << "printf 'Z:\\\\X~1\\nsame\\n/x\\nchanged\\n'" << std::optional<QString>();
}

void tst_ShortPath::bestFitFormThroughWine()
{
    QFETCH(QString, answer);
    QFETCH(std::optional<QString>, bestFit);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString wine = FakeWine(dir, "eval \"$FAKE_ANSWER\"\n");
    QVERIFY(!wine.isEmpty());
    const platform::ShortPath got = platform::ShortPathUnderWine(
        wine, dir.filePath(platform::ShortPathHelperName), {"FAKE_ANSWER=" + answer}, QStringLiteral("Z:\\x\uFF02y"));
    QVERIFY2(got.failure.isEmpty(), qPrintable(got.failure));
    QCOMPARE(got.bestFitForm, bestFit);
}


// A helper that writes on and on after its answer costs the program no more memory than the answer.
void tst_ShortPath::floodingHelperIsReadToItsEnd()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // 256 MiB, written after a complete answer of five lines.
    constexpr qint64 flood = 256 * 1024 * 1024;
    const QString wine
        = FakeWine(dir, "printf 'Z:\\\\A~1.ISO\\nsame\\n/a.iso\\nkept\\nZ:\\\\a.iso\\n'\nhead -c "
                            + QByteArray::number(flood) + " /dev/zero\n");
    QVERIFY(!wine.isEmpty());
    // The peak never falls, so what was used before this point cannot hide in the difference, and
    // memory freed again by the time of the second reading still counts.
    const qint64 before = PeakMemory();
    const platform::ShortPath got
        = platform::ShortPathUnderWine(wine, dir.filePath(platform::ShortPathHelperName), {}, "Z:\\a.iso");
    QCOMPARE(got.path, QStringLiteral("Z:\\A~1.ISO"));
    QVERIFY(got.sameFile);
    const qint64 grown = PeakMemory() - before;
    // The peak is in KB: 268435456 / 1024 / 4 gives 65536 KB, so it may grow by less than 64 MiB.
    // Keeping the whole flood would go four times beyond that.
    QVERIFY2(grown < flood / 1024 / 4, qPrintable(QStringLiteral("the peak grew by %1 KB").arg(grown)));
}

// A helper that gives no answer is ended with what it started, which would run on otherwise.
void tst_ShortPath::hungHelperIsEndedWithItsChildren()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pids = dir.filePath("pids");
    // The script notes its own process id and that of the sleep it started. The wait keeps the
    // script alive past the time limit; without it the helper would simply end.
    const QString wine = FakeWine(dir, "sleep 600 &\necho $$ $! >\"" + QFile::encodeName(pids) + "\"\nwait\n");
    QVERIFY(!wine.isEmpty());
    const platform::ShortPath got = platform::ShortPathUnderWine(
        wine, dir.filePath(platform::ShortPathHelperName), {}, "Z:\\a.iso", std::chrono::seconds(1));
    QCOMPARE(got.failure, QStringLiteral("wine gave no answer within 1 seconds."));
    QFile file(pids);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> started = file.readAll().trimmed().split(' ');
    // Both ids must be there, or the loop below would check fewer processes than were started.
    QCOMPARE(started.size(), 2);
    // Gone, or a zombie until whoever inherited it reaps it.
    const auto ended = [](const QByteArray& pid) {
        QFile stat("/proc/" + QString::fromLatin1(pid) + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            return true;
        const QByteArray fields = stat.readAll();
        // The state follows the program's name, which stands in parentheses and may hold blanks or
        // parentheses itself, hence the search for the last one. In "812 (sleep) Z 1" that is at
        // index 10, and the state is two further on, at 12.
        return fields.mid(fields.lastIndexOf(')') + 2, 1) == "Z";
    };
    // The processes may take a moment to go after the call has returned, so each is looked at
    // again until it has ended or the wait runs out.
    for (const QByteArray& pid : started)
        QTRY_VERIFY2(ended(pid), pid.constData());
}
#endif

QTEST_GUILESS_MAIN(tst_ShortPath)
#include "tst_short_path.moc"
