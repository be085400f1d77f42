/*
 * Checks how file names turn into text and whether that text is still exact, so that it leads back
 * to the same name. Qt Test runs each test once per row of its _data table, and the test fetches
 * the columns by name. The byte and decoded path tables need no disc, as folder listings are
 * handed in through a callback. The path table uses real folders and changes the process's working
 * folder, so its test undoes both through scope guards. On Windows one test takes the place of the
 * two byte-based ones.
 */
#include "platform/files/native_name.h"

#include "file_fixtures.h"

#include <QUrl>
#include <QtTest>

using Folders = QMap<QByteArray, QList<QByteArray>>;

class tst_NativeName : public QObject {
    Q_OBJECT
private slots:
#ifdef Q_OS_WIN
    void everyNameIsExact_windows();
#else
    void nameFromBytes_data();
    void nameFromBytes();
    void decodedPath_data();
    void decodedPath();
#endif
    void pathAsOpened_data();
    void pathAsOpened();
};

#ifdef Q_OS_WIN
// Windows names are UTF-16, so a U+FFFD in one was not put there by decoding bytes, and the name
// still counts as exact.
void tst_NativeName::everyNameIsExact_windows()
{
    const QString name = QStringLiteral("C:/Bilder/Gr\u00fc\u00dfe \uFFFD.iso");
    QVERIFY(platform::LocalFileName(QUrl::fromLocalFile(name)).exact);
    QCOMPARE(platform::LocalFileName(QUrl::fromLocalFile(name)).text, name);
    QVERIFY(platform::PathIsExactOnDisc(name));
    // No argv is passed, so any entries that come back were found without it.
    for (const platform::NameText& argument : platform::ArgumentNames(0, nullptr))
        QVERIFY(argument.exact);
}
#else
void tst_NativeName::nameFromBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("exact");
    QTest::newRow("ASCII") << QByteArray("/img/disc.iso") << "/img/disc.iso" << true;
    // The literal is split because "e" is a hex digit: joined, the escape would read on as \x9Fe.
    QTest::newRow("UTF-8 letters") << QByteArray("Gr\xC3\xBC\xC3\x9F" "e.iso") << QStringLiteral("Grüße.iso") << true;
    QTest::newRow("a true U+FFFD") << QByteArray("\xEF\xBF\xBD.iso") << QStringLiteral("\uFFFD.iso") << true;
    QTest::newRow("empty") << QByteArray() << QString() << true;
    // 0xE9 opens a three-byte sequence that "." cannot continue, so it decodes to U+FFFD and the
    // byte can't be told from the text.
    QTest::newRow("byte 0xE9") << QByteArray("\xE9.iso") << QStringLiteral("\uFFFD.iso") << false;
    QTest::newRow("byte 0xFF in a folder") << QByteArray("/a\xFF/b") << QStringLiteral("/a\uFFFD/b") << false;
    QTest::newRow("overlong NUL") << QByteArray("\xC0\x80") << QStringLiteral("\uFFFD\uFFFD") << false;
    // The bits would give U+D800, which UTF-8 forbids, so each of the three bytes becomes a U+FFFD
    // of its own.
    QTest::newRow("a UTF-16 surrogate in UTF-8") << QByteArray("\xED\xA0\x80") << QStringLiteral("\uFFFD\uFFFD\uFFFD") << false;
    // The bits add up to 0x100000 + 0x10000 = 0x110000, one past the last code point.
    QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD") << false;
    // Decoding drops a byte order mark at the start: the text names the file without it.
    QTest::newRow("a byte order mark at the start") << QByteArray("\xEF\xBB\xBFx.iso") << "x.iso" << false;
    QTest::newRow("a byte order mark further on") << QByteArray("/a/\xEF\xBB\xBFx") << QStringLiteral("/a/\uFEFFx") << true;
}

void tst_NativeName::nameFromBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, exact);
    const platform::NameText name = platform::NameFromBytes(bytes);
    QCOMPARE(name.text, text);
    QCOMPARE(name.exact, exact);
}

void tst_NativeName::decodedPath_data()
{
    // The folders that can be read, by their bytes, with their entries.
    QTest::addColumn<QString>("path");
    // Keys are folder paths as bytes, ending in a slash. A missing key stands for a folder that
    // cannot be read, an empty list for one that was read and holds nothing.
    QTest::addColumn<Folders>("folders");
    QTest::addColumn<bool>("exact");
    const QString chosen = QStringLiteral("/d/\uFFFD.iso");
    // With an empty map every lookup would fail, and a failed lookup makes a U+FFFD path inexact,
    // so true here shows that no listing was needed.
    QTest::newRow("no U+FFFD: no folder is read") << "/d/disc.iso" << Folders {} << true;
    QTest::newRow("a true U+FFFD name") << chosen << Folders {{"/d/", {"\xEF\xBF\xBD.iso", "disc.iso"}}} << true;
    // Both entries decode to the chosen text, so it cannot say which of them is meant.
    QTest::newRow("byte 0xE9 beside it") << chosen << Folders {{"/d/", {"\xEF\xBF\xBD.iso", "\xE9.iso"}}} << false;
    QTest::newRow("byte 0xE9 alone") << chosen << Folders {{"/d/", {"\xE9.iso"}}} << false;
    // "\xE9x.iso" decodes to U+FFFD followed by "x.iso", which is not the chosen text, so it does
    // not compete.
    QTest::newRow("undecodable names of other text") << chosen << Folders {{"/d/", {"\xEF\xBF\xBD.iso", "\xE9x.iso"}}} << true;
    // Qt decodes a path whole, so a byte order mark that starts a name shows as U+FEFF.
    QTest::newRow("a byte order mark starts another name")
        << chosen << Folders {{"/d/", {"\xEF\xBF\xBD.iso", "\xEF\xBB\xBF\xE9.iso"}}} << true;
    // The file's own name is plain. The doubt comes from the listing of "/", so folders along the
    // path count as well as the last name.
    QTest::newRow("a folder on the path of byte 0xE9")
        << QStringLiteral("/d\uFFFD/disc.iso") << Folders {{"/", {"d\xE9"}}, {"/d\xEF\xBF\xBD/", {"disc.iso"}}} << false;
    QTest::newRow("a true U+FFFD folder") << QStringLiteral("/d\uFFFD/\uFFFD")
                                          << Folders {{"/", {"d\xEF\xBF\xBD"}}, {"/d\xEF\xBF\xBD/", {"\xEF\xBF\xBD"}}} << true;
    QTest::newRow("a folder that cannot be read") << chosen << Folders {} << false;
    QTest::newRow("no entry gives it: left to the open") << chosen << Folders {{"/d/", {}}} << true;
}

void tst_NativeName::decodedPath()
{
    QFETCH(QString, path);
    QFETCH(Folders, folders);
    QFETCH(bool, exact);
    const auto entriesOf = [&folders](const QByteArray& folder) -> std::optional<QList<QByteArray>> {
        // Asking value() alone would give an empty list for a missing key, and an unreadable
        // folder would pass for an empty one.
        if (!folders.contains(folder))
            return std::nullopt;
        return folders.value(folder);
    };
    QCOMPARE(platform::DecodedPathIsExact(path, entriesOf), exact);
}
#endif

void tst_NativeName::pathAsOpened_data()
{
    // In the folders of MakeLinkedFolders: the path given, from the working folder (relative to them) or in
    // full; the file it opens (relative to them), and whether its name is exact text; or a part of the refusal.
    QTest::addColumn<QByteArray>("working");
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("inFull");
    QTest::addColumn<QByteArray>("opens");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<QString>("refusal");
    // Leaves the refusal empty, which is what sends the test down its success branch.
    const auto opens = [](const char* row, const QByteArray& working, const QString& given, bool inFull,
                          const QByteArray& file, bool exact = true) {
        QTest::newRow(row) << working << given << inFull << file << exact << QString();
    };
    opens("a plain path", "", "c7/up.iso", true, "c7/up.iso");
    opens("\"..\" after a plain folder", "", "c7/plain/../up.iso", true, "c7/up.iso");
    opens("relative to the working folder", "c7", "plain/../up.iso", false, "c7/up.iso");
#ifdef Q_OS_UNIX
    // Left for the system to refuse by its own reason, at the open.
    opens("a missing folder is kept as given (POSIX)", "", "c7/missing/../up.iso", true, "c7/missing/../up.iso");
    // The path is still completed with the working folder, though its ".." is kept.
    opens("a missing folder, relative (POSIX)", "c7", "missing/../up.iso", false, "c7/missing/../up.iso");
    // Taking ".." out as text would give c7/up.iso, a different file from the one the system
    // opens.
    opens("\"..\" after a folder link: the parent the link leads to (POSIX)", "", "c7/deeplink/../up.iso", true,
          "elsewhere/up.iso");
    opens("\"..\" after a folder link, relative (POSIX)", "c7", "deeplink/../up.iso", false, "elsewhere/up.iso");
    opens("a working folder reached through a link (POSIX)", "c7/deeplink", "../up.iso", false, "elsewhere/up.iso");
    opens("a link as the file's own name stays (POSIX)", "", "c7/uplink", true, "c7/uplink");
    opens("a trailing slash stays (POSIX)", "", "c7/deeplink/../up.iso/", true, "elsewhere/up.iso/");
    // The given name is plain ASCII; the inexactness comes from the working folder put in front of
    // it.
    opens("a working folder whose name is not UTF-8 (POSIX)", "\xE9", "up.iso", false, "\xE9/up.iso", false);
#else
    // Windows takes ".." out as text, before it looks at the disc.
    opens("a missing folder: \"..\" taken out as text (Windows)", "", "c7/missing/../up.iso", true, "c7/up.iso");
    opens("backslashes (Windows)", "c7", "plain\\..\\up.iso", false, "c7/up.iso");
#endif
    // Only the refusal matters in this row: the empty file and the true flag are not compared.
    QTest::newRow("a NUL in the name") << QByteArray()
                                       << QStringLiteral("c7/up.iso") + QChar::Null + QStringLiteral(".x") << true
                                       << QByteArray() << true << "NUL";
}

void tst_NativeName::pathAsOpened()
{
    QFETCH(QByteArray, working);
    QFETCH(QString, given);
    QFETCH(bool, inFull);
    QFETCH(QByteArray, opens);
    QFETCH(bool, exact);
    QFETCH(QString, refusal);
    const QTemporaryDir dir;
    // Physical, so that only the folders of the test's own lie between.
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    QVERIFY(MakeLinkedFolders(root));
    const QByteArray rootBytes = QFile::encodeName(root) + '/';
#ifdef Q_OS_UNIX
    QVERIFY(MakeNamedFolder(rootBytes + "\xE9") && MakeNamedFile(rootBytes + "\xE9/up.iso", 1));
    // These names must be removed by their bytes, since decoding 0xE9 and encoding it again gives
    // EF BF BD, another name. The file goes first because rmdir takes only an empty folder.
    const auto removeUndecodable = qScopeGuard([&] {
        ::unlink((rootBytes + "\xE9/up.iso").constData());
        ::rmdir((rootBytes + "\xE9").constData());
    });
#endif
    const QString before = QDir::currentPath();
    // Declared last, so it runs first: the process leaves the test's folders before they are
    // removed, also when a check returns early.
    const auto back = qScopeGuard([&] { QDir::setCurrent(before); });
#ifdef Q_OS_UNIX
    // By its bytes, which QDir may not hold.
    QVERIFY(::chdir((rootBytes + working).constData()) == 0);
#else
    QVERIFY(QDir::setCurrent(QFile::decodeName(rootBytes + working)));
#endif

    const platform::OpenedPath opened = platform::PathAsOpened(inFull ? root + u'/' + given : given);
    if (refusal.isEmpty()) {
        QCOMPARE(opened.whyNone, QString());
        // The expected bytes are decoded too, so for the 0xE9 folder both sides show U+FFFD and
        // only the exact flag tells of the loss.
        QCOMPARE(opened.path.text, QFile::decodeName(rootBytes + opens));
        QCOMPARE(opened.path.exact, exact);
    } else {
        QVERIFY2(opened.whyNone.contains(refusal), qPrintable(opened.whyNone));
        // A refusal must come without a path, so that a caller has no half-made name to open.
        QCOMPARE(opened.path.text, QString());
    }
}

QTEST_GUILESS_MAIN(tst_NativeName)
#include "tst_native_name.moc"
