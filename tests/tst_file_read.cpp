/*
 * Puts an entry of some kind into a fresh temporary folder, reads it through ReadWholeFile or
 * ReadFileStart, and checks the bytes or the reason for the failure. Each row carries a MakeEntry
 * that the test calls with the path to fill. Outcome turns the result into one string, empty when
 * the expected bytes came back, so a single comparison with the column "why" covers success and
 * failure. The two functions differ in their number: a file beyond the limit is refused, while one
 * beyond the count is cut.
 */
#include "platform/files/file_read.h"
#include "platform/text/system_error.h"

#include "file_fixtures.h"
#include "platform_facts.h"

#include <QtTest>

namespace {

// Bytes that tell each place from its neighbours, so that a piece read twice or left out shows.
QByteArray Counted(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The first term alone would repeat every 256 bytes; the second shifts it, so byte 0 is 0 and
    // byte 256 is 1792 + 1, which as a char is 1. The whole pattern repeats after 251 * 256 =
    // 64256 bytes, so pieces of 64 KiB do not look alike either.
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + i / 251);
    return bytes;
}

MakeEntry Holding(const QByteArray& bytes)
{
    // The bytes are captured by value because the maker runs in the test function, after the
    // temporaries of the data function are gone.
    return [bytes](const QString& path) { return MakeFileHolding(path, bytes, false); };
}

// What the read gives, or, where it fails, its reason (the failure also names the file).
QString Outcome(const std::variant<QByteArray, platform::Failure>& read, const QString& path, const QByteArray& bytes)
{
    if (const auto* failure = std::get_if<platform::Failure>(&read)) {
        // The read was given the path with native separators, so the name is looked for in that
        // form.
        if (!failure->what.contains(QDir::toNativeSeparators(path)))
            return QStringLiteral("a failure that does not name the file: ") + failure->what;
        return failure->why;
    }
    const QByteArray& got = std::get<QByteArray>(read);
    // Wrong bytes give a text that is never empty, so they cannot pass for a success. Only their
    // number is told, as the contents may run to hundreds of thousands of bytes.
    return got == bytes ? QString() : QStringLiteral("%1 other bytes").arg(got.size());
}

} // namespace

class tst_FileRead : public QObject {
    Q_OBJECT
private slots:
    void wholeFile_data();
    void wholeFile();
    void fileStart_data();
    void fileStart();
};

void tst_FileRead::wholeFile_data()
{
    // Rows that expect a failure leave "bytes" empty; their "why" is not, so a read that wrongly
    // succeeds with no bytes still fails the row.
    QTest::addColumn<MakeEntry>("make");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QByteArray>("bytes");
    // Empty where the bytes are read.
    QTest::addColumn<QString>("why");
    // The line end \r\n has to come back unchanged, which a read in text mode would not give on
    // Windows.
    QTest::newRow("a few bytes") << Holding("Credits\r\n") << qint64(100) << QByteArray("Credits\r\n") << QString();
    QTest::newRow("an empty file") << Holding({}) << qint64(100) << QByteArray() << QString();
    QTest::newRow("exactly the limit") << Holding(Counted(10)) << qint64(10) << Counted(10) << QString();
    // The limit itself is still allowed: 10 bytes pass with a limit of 10, and 11 give a failure,
    // not the first 10 bytes.
    QTest::newRow("one byte beyond the limit") << Holding(Counted(11)) << qint64(10) << QByteArray()
                                               << QStringLiteral("It holds 11 bytes; files of more than 10 bytes are not read.");
    QTest::newRow("many reads' worth") << Holding(Counted(300000)) << qint64(1 << 20) << Counted(300000) << QString();
    // The expected reason is made from the system's error code, as its wording differs between
    // systems and languages.
    QTest::newRow("a folder") << MakeEntry(MakeFolder) << qint64(100) << QByteArray()
                              << platform::SystemErrorText(facts::FolderReadAsAFile);
#ifdef Q_OS_WIN
    QTest::newRow("nothing") << MakeEntry(MakeNothing) << qint64(100) << QByteArray()
                             << platform::SystemErrorText(facts::FileNotFound, QStringLiteral("entry"));
#else
    QTest::newRow("nothing") << MakeEntry(MakeNothing) << qint64(100) << QByteArray()
                             << platform::SystemErrorText(facts::FileNotFound);
    // Refused without waiting for a writer.
    QTest::newRow("a FIFO (POSIX)") << MakeEntry(MakeFifo) << qint64(100) << QByteArray()
                                    << QStringLiteral("It is a named pipe (FIFO), not a regular file.");
    QTest::newRow("a link to a file (POSIX)") << MakeEntry([](const QString& path) {
        return MakeFileHolding(path + ".target", "linked", false) && MakeLink(path + ".target", path);
    }) << qint64(100) << QByteArray("linked") << QString();
    // A device such as /dev/zero reports a size of 0, so the limit alone would not keep it out;
    // the refusal has to come from the kind of file that the link leads to.
    QTest::newRow("a link to a device (POSIX)") << MakeEntry([](const QString& path) { return MakeLink("/dev/zero", path); })
                                                << qint64(100) << QByteArray()
                                                << QStringLiteral("It is a character device, not a regular file.");
#endif
}

void tst_FileRead::wholeFile()
{
    QFETCH(MakeEntry, make);
    QFETCH(qint64, limit);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("entry"));
    // If the entry cannot be made, the test ends here and the read is not blamed for it.
    QVERIFY(make(path));
    QCOMPARE(Outcome(platform::ReadWholeFile(QDir::toNativeSeparators(path), limit), path, bytes), why);
}

void tst_FileRead::fileStart_data()
{
    QTest::addColumn<MakeEntry>("make");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("why");
    QTest::newRow("the start of a file") << Holding(Counted(1000)) << qint64(32) << Counted(32) << QString();
    // A file shorter than the count is no failure: 10 bytes come back where 32 were asked for.
    QTest::newRow("all of a shorter file") << Holding(Counted(10)) << qint64(32) << Counted(10) << QString();
    QTest::newRow("beyond many reads' worth") << Holding(Counted(300000)) << qint64(200000) << Counted(200000) << QString();
    // A count of 0 succeeds with no bytes, though the file holds 10.
    QTest::newRow("nothing of it") << Holding(Counted(10)) << qint64(0) << QByteArray() << QString();
    QTest::newRow("a folder") << MakeEntry(MakeFolder) << qint64(32) << QByteArray()
                              << platform::SystemErrorText(facts::FolderReadAsAFile);
#ifndef Q_OS_WIN
    // Opening a FIFO to read normally waits for a writer, and none comes here, so a blocking open
    // would hang the test.
    QTest::newRow("a FIFO (POSIX)") << MakeEntry(MakeFifo) << qint64(32) << QByteArray()
                                    << QStringLiteral("It is a named pipe (FIFO), not a regular file.");
    // A device that never ends is not read at all.
    QTest::newRow("a link to a device (POSIX)") << MakeEntry([](const QString& path) { return MakeLink("/dev/zero", path); })
                                                << qint64(32) << QByteArray()
                                                << QStringLiteral("It is a character device, not a regular file.");
#endif
}

void tst_FileRead::fileStart()
{
    QFETCH(MakeEntry, make);
    QFETCH(qint64, count);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("entry"));
    QVERIFY(make(path));
    // Outcome gets the path with Qt's separators and converts it itself; the read gets the native
    // form.
    QCOMPARE(Outcome(platform::ReadFileStart(QDir::toNativeSeparators(path), count), path, bytes), why);
}

QTEST_MAIN(tst_FileRead)
#include "tst_file_read.moc"
