#include "platform/files/file_identity.h"

#include "file_fixtures.h"

#include <QtTest>

using Change = std::function<bool(const QDir& root)>;
Q_DECLARE_METATYPE(Change)

// What tells the chosen file from another that a later look finds by a path.
class tst_FileIdentity : public QObject {
    Q_OBJECT
private slots:
    void laterLook_data();
    void laterLook();
};

void tst_FileIdentity::laterLook_data()
{
    // In the folders of MakeLinkedFolders: c7/up.iso is looked at, then changed, then looked at by a path.
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("lookedAt");
    QTest::addColumn<bool>("same");
    QTest::addColumn<bool>("found");
    const Change none = [](const QDir&) { return true; };
    QTest::newRow("the same path") << none << "c7/up.iso" << true << true;
    QTest::newRow("\"..\" after a plain folder") << none << "c7/plain/../up.iso" << true << true;
    // Made while the first is there, so that the system cannot give it the first one's number.
    QTest::newRow("another file moved in under its name") << Change([](const QDir& root) {
        return MakeFile(root.filePath("new.iso"), 3) && QFile::remove(root.filePath("c7/up.iso"))
            && QFile::rename(root.filePath("new.iso"), root.filePath("c7/up.iso"));
    }) << "c7/up.iso" << false << true;
    QTest::newRow("grown") << Change([](const QDir& root) { return QFile::resize(root.filePath("c7/up.iso"), 4); })
                           << "c7/up.iso" << false << true;
    QTest::newRow("removed") << Change([](const QDir& root) { return QFile::remove(root.filePath("c7/up.iso")); })
                             << "c7/up.iso" << false << false;
#ifdef Q_OS_UNIX
    QTest::newRow("through a link to it (POSIX)") << Change([](const QDir& root) {
        return MakeLink(root.filePath("c7/up.iso"), root.filePath("c7/link.iso"));
    }) << "c7/link.iso" << true << true;
    // The text of the path leads to c7/up.iso, the system to elsewhere/up.iso.
    QTest::newRow("\"..\" after a folder link: the file the system reaches (POSIX)")
        << none << "c7/deeplink/../up.iso" << false << true;
    QTest::newRow("\"..\" after a folder link to it (POSIX)") << Change([](const QDir& root) {
        return MakeLink(root.filePath("c7/plain"), root.filePath("elsewhere/plainlink"));
    }) << "elsewhere/plainlink/../up.iso" << true << true;
#endif
}

void tst_FileIdentity::laterLook()
{
    QFETCH(Change, change);
    QFETCH(QString, lookedAt);
    QFETCH(bool, same);
    QFETCH(bool, found);
    const QTemporaryDir dir;
    const QDir root(dir.path());
    QVERIFY(MakeLinkedFolders(root.path()));
    const std::optional<platform::FileIdentity> chosen = platform::IdentityOf(root.filePath("c7/up.iso"));
    QVERIFY(chosen);
    QCOMPARE(chosen->size, 3);
    QVERIFY(change(root));

    const std::optional<platform::FileIdentity> later = platform::IdentityOf(root.filePath(lookedAt));
    QCOMPARE(bool(later), found);
    if (found)
        QCOMPARE(*later == *chosen, same);
}

QTEST_APPLESS_MAIN(tst_FileIdentity)
#include "tst_file_identity.moc"
