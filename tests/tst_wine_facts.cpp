/*
 * Sets up an environment or a folder of links, lets the platform readers look at it, and compares
 * their report with what was put there. The account's home is the exception: it is looked up in
 * the user database. The variables are set in the test process itself, so cleanup has to clear
 * them before the next row reads them.
 */
#include "platform/process/wine_facts.h"

#include <QtTest>

#include <pwd.h>
#include <unistd.h>

// What the system tells of wine's side: the locale a started program takes, the home folder wine falls
// back on, a prefix's dosdevices entries. POSIX's: Windows runs Windows programs itself.
class tst_WineFacts : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void localeAsTheCLibraryTakesIt_data();
    void localeAsTheCLibraryTakesIt();
    void homeOfTheAccount();
    void debugChannelsAsTheUserSetThem_data();
    void debugChannelsAsTheUserSetThem();
    void dosdevicesAsTheyAre();
};

// Qt Test calls this after each row. An LC_ALL left behind would outrank the LANG of the "LANG
// alone" row. Nothing is cleared before the first locale row, but that row sets LC_ALL, which
// outranks whatever was inherited.
void tst_WineFacts::cleanup()
{
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG", "WINEDEBUG"})
        qunsetenv(name);
}

void tst_WineFacts::localeAsTheCLibraryTakesIt_data()
{
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("codeset");
    QTest::newRow("C.UTF-8, which glibc always has") << QByteArray("C.UTF-8") << QByteArray() << QByteArray("C.UTF-8")
                                                     << QByteArray("UTF-8");
    // The name is reported as it was asked for, even though the C library cannot load it; only the
    // codeset shows the fall back to ASCII, under glibc's name for it.
    QTest::newRow("a UTF-8 name that is not installed: ASCII")
        << QByteArray("xx_YY.UTF-8") << QByteArray() << QByteArray("xx_YY.UTF-8") << QByteArray("ANSI_X3.4-1968");
    QTest::newRow("LANG alone") << QByteArray() << QByteArray("C.UTF-8") << QByteArray("C.UTF-8") << QByteArray("UTF-8");
    QTest::newRow("LC_ALL before LANG") << QByteArray("C") << QByteArray("C.UTF-8") << QByteArray("C")
                                        << QByteArray("ANSI_X3.4-1968");
    QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << QByteArray("ANSI_X3.4-1968");
}

void tst_WineFacts::localeAsTheCLibraryTakesIt()
{
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lang);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, codeset);
    // An empty column means that the variable stays unset, not that it is set to nothing.
    if (!lcAll.isEmpty())
        qputenv("LC_ALL", lcAll);
    if (!lang.isEmpty())
        qputenv("LANG", lang);
    const platform::InheritedLocale locale = platform::ReadInheritedLocale();
    QCOMPARE(locale.name, name);
    QCOMPARE(locale.codeset, codeset);
}

void tst_WineFacts::homeOfTheAccount()
{
    const passwd* account = ::getpwuid(::getuid());
    QVERIFY(account);
    QCOMPARE(platform::ReadWineSettings().accountHome, QFile::decodeName(account->pw_dir));
}

// An empty WINEDEBUG is the user's choice too (all of wine's default channels), unlike none at all.
void tst_WineFacts::debugChannelsAsTheUserSetThem_data()
{
    // The optional keeps "unset" and "empty" apart, which a plain QByteArray column would not show
    // clearly.
    QTest::addColumn<std::optional<QByteArray>>("variable");
    QTest::newRow("unset") << std::optional<QByteArray>();
    QTest::newRow("empty") << std::optional<QByteArray>(QByteArray());
    QTest::newRow("channels") << std::optional<QByteArray>("+relay,-heap");
}

void tst_WineFacts::debugChannelsAsTheUserSetThem()
{
    QFETCH(std::optional<QByteArray>, variable);
    // Makes the "unset" row hold even if it is run alone from a shell that has WINEDEBUG set.
    qunsetenv("WINEDEBUG");
    if (variable)
        qputenv("WINEDEBUG", *variable);
    const std::optional<QString> read = platform::ReadWineSettings().debugVariable;
    // QCOMPARE leaves the function on a mismatch, so the value is read below only when there is
    // one.
    QCOMPARE(read.has_value(), variable.has_value());
    if (variable)
        QCOMPARE(*read, QString::fromLatin1(*variable));
}

void tst_WineFacts::dosdevicesAsTheyAre()
{
    QTemporaryDir prefix;
    // A folder without dosdevices gives no list at all, which is different from an empty list.
    QCOMPARE(platform::ReadDosDevices(prefix.path()), std::nullopt);
    QVERIFY(QDir(prefix.path()).mkpath("dosdevices") && QDir(prefix.path()).mkpath("drive_c"));
    const QString devices = prefix.filePath("dosdevices/");
    // The target is relative to the dosdevices folder that holds the link, so it leads to drive_c
    // beside it.
    QVERIFY(QFile::link("../drive_c", devices + "c:"));
    QVERIFY(QFile::link("/", devices + "D:"));
    QVERIFY(QFile::link("/nowhere/at/all", devices + "e:"));
    QList<platform::DosDevice> entries = *platform::ReadDosDevices(prefix.path());
    // A folder's entries come in no fixed order. Sorting by character code puts the capital first:
    // D:, c:, e:.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    // The temporary folder may itself lie behind a symbolic link, so the expected path is resolved
    // as well.
    const QString driveC = QFileInfo(prefix.filePath("drive_c")).canonicalFilePath();
    // The link to nowhere is still listed, with an empty target.
    QCOMPARE(entries, (QList<platform::DosDevice> {{"D:", "/"}, {"c:", driveC}, {"e:", ""}}));
    QCOMPARE(platform::KindOf(prefix.path()), platform::PathKind::Folder);
    QCOMPARE(platform::KindOf(devices + "e:"), platform::PathKind::Missing);
}

QTEST_GUILESS_MAIN(tst_WineFacts)
#include "tst_wine_facts.moc"
