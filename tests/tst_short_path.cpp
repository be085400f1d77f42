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
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("helperThere");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("sameFile");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("unixPath");
    QTest::addColumn<std::optional<bool>>("kept");
    QTest::newRow("the short form of the very file (POSIX)") << "printf 'Z:\\\\__D_~SOK.ISO\\r\\nsame\\r\\n'" << true
                                                              << "Z:\\__D_~SOK.ISO" << true << QString()
        << QString() << std::optional<bool>();
    QTest::newRow("a short form that opens another file (POSIX)")
        << "printf 'Z:\\\\A~1.ISO\\nother\\n'" << true << "Z:\\A~1.ISO" << false << QString()
        << QString() << std::optional<bool>();
    QTest::newRow("the helper's arguments and the variables reach it (POSIX)")
        << "printf '%s|%s|%s\\nsame\\n' \"${1##*/}\" \"$2\" \"$WINEPREFIX\"" << true
        << "velmor-shortname.exe|Z:\\łódź.iso|/p" << true << QString()
        << QString() << std::optional<bool>();
    QTest::newRow("none, and why (POSIX)") << "echo 'File not found.'; exit 1" << true << QString() << false
                                           << "File not found."
        << QString() << std::optional<bool>();
    QTest::newRow("wine fails (POSIX)") << "echo 'wine: could not load kernel32.dll' >&2; exit 3" << true << QString()
                                        << false << "velmor-shortname.exe ended without an answer (exit status 3)."
        << QString() << std::optional<bool>();
    QTest::newRow("the helper is missing (POSIX)") << "exit 0" << false << QString() << false
                                                   << "velmor-shortname.exe: " + platform::SystemErrorText(ENOENT)
        << QString() << std::optional<bool>();
    QTest::newRow("the Unix file it opens, and the long form changed by the code page (POSIX)")
        << "printf 'Z:\\\\VI_T~C0O.ISO\\r\\nsame\\r\\n/i/Vi\\341\\273\\207t.iso\\r\\nchanged\\r\\n'" << true
        << "Z:\\VI_T~C0O.ISO" << true << QString() << QStringLiteral("/i/Việt.iso") << std::optional<bool>(false);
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
    const platform::ShortPath got = platform::ShortPathUnderWine(
        wine, helper, {"WINEPREFIX=/p", "FAKE_ANSWER=" + answer}, QStringLiteral("Z:\\łódź.iso"));
    QCOMPARE(got.path, path);
    QCOMPARE(got.sameFile, sameFile);
    QVERIFY2(got.failure.endsWith(failure), qPrintable(got.failure));
    QCOMPARE(got.failure.isEmpty(), failure.isEmpty());
    QCOMPARE(got.unixPath, unixPath);
    QCOMPARE(got.longFormKept, kept);
}

// The fifth line: what an ANSI program's C runtime reads of the path, best fit and all.
void tst_ShortPath::bestFitFormThroughWine_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<std::optional<QString>>("bestFit");
    QTest::newRow("the path through the code page (POSIX)")
        << "printf 'Z:\\\\X~1\\nsame\\n/x\\nchanged\\nZ:\\\\x\"y\\n'" << std::optional<QString>("Z:\\x\"y");
    QTest::newRow("an older helper, without it (POSIX)")
        << "printf 'Z:\\\\X~1\\nsame\\n/x\\nchanged\\n'" << std::optional<QString>();
}

void tst_ShortPath::bestFitFormThroughWine()
{
    QFETCH(QString, answer);
    QFETCH(std::optional<QString>, bestFit);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString wine = dir.filePath("wine");
    QVERIFY(MakeFileHolding(wine, "#!/bin/sh\neval \"$FAKE_ANSWER\"\n", true));
    const QString helper = dir.filePath(platform::ShortPathHelperName);
    QVERIFY(MakeFile(helper));
    const platform::ShortPath got = platform::ShortPathUnderWine(
        wine, helper, {"WINEPREFIX=/p", "FAKE_ANSWER=" + answer}, QStringLiteral("Z:\\x\uFF02y"));
    QVERIFY2(got.failure.isEmpty(), qPrintable(got.failure));
    QCOMPARE(got.bestFitForm, bestFit);
}
#endif

QTEST_GUILESS_MAIN(tst_ShortPath)
#include "tst_short_path.moc"
