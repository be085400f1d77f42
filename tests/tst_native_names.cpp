#include "platform/native_name.h"

#include "standin_record.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <cstdio>
#include <unistd.h>
#endif

using Folders = QMap<QByteArray, QList<QByteArray>>;

class tst_NativeNames : public QObject {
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
#ifdef Q_OS_LINUX
    void programFolderFromItsBytes_data();
    void programFolderFromItsBytes();
#endif
};

#ifdef Q_OS_WIN
// A U+FFFD in a Windows name is an ordinary UTF-16 character, not a trace of failed decoding, so
// the text stays exact.
void tst_NativeNames::everyNameIsExact_windows()
{
    const QString name = QStringLiteral("C:/Bilder/Gr\u00fc\u00dfe \uFFFD.iso");
    QVERIFY(platform::LocalFileName(QUrl::fromLocalFile(name)).exact);
    QCOMPARE(platform::LocalFileName(QUrl::fromLocalFile(name)).text, name);
    QVERIFY(platform::PathIsExactOnDisc(name));
    for (const platform::NameText& argument : platform::ArgumentNames(0, nullptr))
        QVERIFY(argument.exact);
}
#else
void tst_NativeNames::nameFromBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("exact");
    QTest::newRow("ASCII") << QByteArray("/img/disc.iso") << "/img/disc.iso" << true;
    QTest::newRow("UTF-8 letters") << QByteArray("Gr\xC3\xBC\xC3\x9F" "e.iso") << QStringLiteral("Grüße.iso") << true;
    // EF BF BD is the proper UTF-8 form of U+FFFD, so the text encodes back to the same bytes. The
    // character alone is therefore no proof of a lost byte.
    QTest::newRow("a true U+FFFD") << QByteArray("\xEF\xBF\xBD.iso") << QStringLiteral("\uFFFD.iso") << true;
    QTest::newRow("empty") << QByteArray() << QString() << true;
    QTest::newRow("byte 0xE9") << QByteArray("\xE9.iso") << QStringLiteral("\uFFFD.iso") << false;
    QTest::newRow("byte 0xFF in a folder") << QByteArray("/a\xFF/b") << QStringLiteral("/a\uFFFD/b") << false;
    // UTF-8 allows no two-byte form of NUL. Each byte is replaced by itself, and no NUL reaches
    // the text.
    QTest::newRow("overlong NUL") << QByteArray("\xC0\x80") << QStringLiteral("\uFFFD\uFFFD") << false;
    QTest::newRow("a UTF-16 surrogate in UTF-8") << QByteArray("\xED\xA0\x80") << QStringLiteral("\uFFFD\uFFFD\uFFFD") << false;
    QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD") << false;
    // Decoding drops a byte order mark at the start: the text names the file without it.
    QTest::newRow("a byte order mark at the start") << QByteArray("\xEF\xBB\xBFx.iso") << "x.iso" << false;
    QTest::newRow("a byte order mark further on") << QByteArray("/a/\xEF\xBB\xBFx") << QStringLiteral("/a/\uFEFFx") << true;
}

void tst_NativeNames::nameFromBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, exact);
    const platform::NameText name = platform::NameFromBytes(bytes);
    QCOMPARE(name.text, text);
    QCOMPARE(name.exact, exact);
}

void tst_NativeNames::decodedPath_data()
{
    // The folders that can be read, by their bytes, with their entries.
    QTest::addColumn<QString>("path");
    // Folder paths as bytes, with a closing slash, mapped to their entries. Leaving a folder out
    // makes it unreadable, which differs from giving it an empty list.
    QTest::addColumn<Folders>("folders");
    QTest::addColumn<bool>("exact");
    const QString chosen = QStringLiteral("/d/\uFFFD.iso");
    QTest::newRow("no U+FFFD: no folder is read") << "/d/disc.iso" << Folders {} << true;
    QTest::newRow("a true U+FFFD name") << chosen << Folders {{"/d/", {"\xEF\xBF\xBD.iso", "disc.iso"}}} << true;
    // Two names on the disc share one text here, so even the presence of the true U+FFFD name does
    // not settle which was chosen.
    QTest::newRow("byte 0xE9 beside it") << chosen << Folders {{"/d/", {"\xEF\xBF\xBD.iso", "\xE9.iso"}}} << false;
    QTest::newRow("byte 0xE9 alone") << chosen << Folders {{"/d/", {"\xE9.iso"}}} << false;
    QTest::newRow("undecodable names of other text") << chosen << Folders {{"/d/", {"\xEF\xBF\xBD.iso", "\xE9x.iso"}}} << true;
    // Qt decodes a path whole, so a byte order mark that starts a name shows as U+FEFF.
    QTest::newRow("a byte order mark starts another name")
        << chosen << Folders {{"/d/", {"\xEF\xBF\xBD.iso", "\xEF\xBB\xBF\xE9.iso"}}} << true;
    QTest::newRow("a folder on the path of byte 0xE9")
        << QStringLiteral("/d\uFFFD/disc.iso") << Folders {{"/", {"d\xE9"}}, {"/d\xEF\xBF\xBD/", {"disc.iso"}}} << false;
    // Both parts hold U+FFFD, so two listings are supplied: "/" for the folder and the folder
    // itself for the file. The second key is the path encoded back to UTF-8.
    QTest::newRow("a true U+FFFD folder") << QStringLiteral("/d\uFFFD/\uFFFD")
                                          << Folders {{"/", {"d\xEF\xBF\xBD"}}, {"/d\xEF\xBF\xBD/", {"\xEF\xBF\xBD"}}} << true;
    // Without a listing, a second name with the same text cannot be ruled out, so the answer is
    // false. In the next row the listing exists and shows no rival.
    QTest::newRow("a folder that cannot be read") << chosen << Folders {} << false;
    QTest::newRow("no entry gives it: left to the open") << chosen << Folders {{"/d/", {}}} << true;
}

void tst_NativeNames::decodedPath()
{
    QFETCH(QString, path);
    QFETCH(Folders, folders);
    QFETCH(bool, exact);
    const auto entriesOf = [&folders](const QByteArray& folder) -> std::optional<QList<QByteArray>> {
        // Keeps "cannot be read" apart from "empty", as value() returns an empty list for either.
        if (!folders.contains(folder))
            return std::nullopt;
        return folders.value(folder);
    };
    QCOMPARE(platform::DecodedPathIsExact(path, entriesOf), exact);
}
#endif

#ifdef Q_OS_LINUX
void tst_NativeNames::programFolderFromItsBytes_data()
{
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<bool>("starts");
    QTest::newRow("UTF-8 letters: the tool beside it") << QByteArray("v\xC3\xA9") << true;
    QTest::newRow("byte 0xE9 (Linux): refused, nothing starts") << QByteArray("v\xE9") << false;
}

// launch_driver, copied into a folder of that name with the stand-in beside it, is started through a
// link, as QProcess cannot name a folder that is not UTF-8.
void tst_NativeNames::programFolderFromItsBytes()
{
    QFETCH(QByteArray, folder);
    QFETCH(bool, starts);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray root = QFile::encodeName(dir.path()) + '/';
    const QString built = QCoreApplication::applicationDirPath();
    const QString staging = dir.filePath(QStringLiteral("staging"));
    QVERIFY(QDir().mkdir(staging));
    QVERIFY2(QFile::copy(built + "/launch_driver", staging + "/launch_driver"), "no launch_driver beside the test");
    QVERIFY(QFile::copy(built + "/velmor13f.exe", staging + "/velmor13f.exe"));
    // Qt's file functions take text and cannot spell the byte 0xE9, so the folder is filled under
    // a plain name and then renamed by its bytes.
    QCOMPARE(::rename(QFile::encodeName(staging).constData(), (root + folder).constData()), 0);
    // Removes the folder by its bytes, its two files first, since rmdir fails on a folder that
    // still holds something.
    const auto removeFolder = qScopeGuard([&] {
        for (const char* name : {"/launch_driver", "/velmor13f.exe"})
            ::unlink((root + folder + name).constData());
        ::rmdir((root + folder).constData());
    });
    // Where the folder's decoded name leads, a tool that must not start.
    const QString decoded = dir.filePath(QFile::decodeName(folder));
    // For "v\xC3\xA9" the decoded name is the folder itself, so nothing is added. For "v\xE9" it
    // is "v" and U+FFFD, a separate folder that gets its own copy of the tool.
    if (!QFileInfo::exists(decoded)) {
        QVERIFY(QDir().mkdir(decoded));
        QVERIFY(QFile::copy(built + "/velmor13f.exe", decoded + "/velmor13f.exe"));
    }
    // The link has a plain ASCII name, which QProcess can be given as text, while its target is
    // written in bytes.
    QCOMPARE(::symlink((root + folder + "/launch_driver").constData(), (root + "driver").constData()), 0);

    StandinRecord record;
    QProcess driver;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Lets the driver run where there is no display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    driver.setProcessEnvironment(environment);
    driver.start(dir.filePath(QStringLiteral("driver")), {QStringLiteral("/img/disc.gcm")});
    // False on a timeout as well as on a failed start, so a driver that hangs fails the test after
    // 30 seconds.
    QVERIFY(driver.waitForFinished(30000));
    const QString said = QString::fromLocal8Bit(driver.readAllStandardError());
    if (starts) {
        QCOMPARE(driver.exitCode(), 0);
        // Waits for the record, since the driver's end alone does not show that the tool has
        // already noted its start.
        QVERIFY(record.waitForStarts(1));
        QCOMPARE(record.starts(), (QList<QStringList> {{"/img/disc.gcm", "T", "S", "g"}}));
    } else {
        // A start would have been the driver's only work, and it ended with the failure instead.
        QCOMPARE(driver.exitCode(), 1);
        QVERIFY2(said.contains(QLatin1String("not UTF-8")), qPrintable(said));
        // The message must name the folder, in its decoded form with U+FFFD for the lost byte.
        QVERIFY2(said.contains(QFile::decodeName(root + folder)), qPrintable(said));
        QCOMPARE(record.starts(), QList<QStringList>());
    }
}
#endif

// Uses a QCoreApplication, so the test itself needs no display; applicationDirPath relies on that
// object.
QTEST_GUILESS_MAIN(tst_NativeNames)
#include "tst_native_names.moc"
