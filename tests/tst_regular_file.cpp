/*
 * Checks the reason platform::WhyNotARegularFile gives for a path that is not a regular file, and
 * that it gives an empty text for one that is. Each row holds a function that makes one kind of
 * entry; the test runs it on a fresh temporary folder and compares the whole text.
 */
#include "platform/files/regular_file.h"
#include "platform/text/system_error.h"

#include "file_fixtures.h"
#include "platform_facts.h"

#include <QtTest>

class tst_RegularFile : public QObject {
    Q_OBJECT
private slots:
    void whyNot_data();
    void whyNot();
};

void tst_RegularFile::whyNot_data()
{
    QTest::addColumn<MakeEntry>("make");
    QTest::addColumn<QString>("why");
    QTest::newRow("a file") << MakeEntry([](const QString& path) { return MakeFile(path, 3); }) << QString();
    QTest::newRow("an empty file") << MakeEntry([](const QString& path) { return MakeFile(path); }) << QString();
    QTest::newRow("a folder") << MakeEntry(MakeFolder) << platform::SystemErrorText(facts::FolderReadAsAFile);
#ifdef Q_OS_WIN
    // The Windows text includes the file's name, so "entry" here must stay the same as the name
    // that whyNot() uses.
    QTest::newRow("nothing") << MakeEntry(MakeNothing) << platform::SystemErrorText(facts::FileNotFound, QStringLiteral("entry"));
#else
    QTest::newRow("nothing") << MakeEntry(MakeNothing) << platform::SystemErrorText(facts::FileNotFound);
    // Looked at, never opened: a FIFO without a writer would hold an open up.
    QTest::newRow("a FIFO (POSIX)") << MakeEntry(MakeFifo)
                                    << QStringLiteral("It is a named pipe (FIFO), not a regular file.");
    // Links are followed: the answer is about the target, so a link to a file passes, one to a
    // device is named as the device, and one to nothing reads like a missing file.
    QTest::newRow("a link to a file (POSIX)") << MakeEntry([](const QString& path) {
        return MakeFile(path + ".target", 1) && MakeLink(path + ".target", path);
    }) << QString();
    QTest::newRow("a link to a device (POSIX)") << MakeEntry([](const QString& path) { return MakeLink("/dev/null", path); })
                                                << QStringLiteral("It is a character device, not a regular file.");
    QTest::newRow("a link to nothing (POSIX)") << MakeEntry([](const QString& path) { return MakeLink(path + ".gone", path); })
                                               << platform::SystemErrorText(facts::FileNotFound);
#endif
}

void tst_RegularFile::whyNot()
{
    QFETCH(MakeEntry, make);
    QFETCH(QString, why);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("entry"));
    QVERIFY(make(path));
    QCOMPARE(platform::WhyNotARegularFile(QDir::toNativeSeparators(path)), why);
}

QTEST_MAIN(tst_RegularFile)
#include "tst_regular_file.moc"
