/*
 * Checks what FileSize answers for a path, comparing the ImageSize it returns by number or by
 * text. The table tests hand it a FakeFileQuery, so that listing and length come straight from the
 * row; the tests on real entries leave the query out and look at files and folders made in one
 * shared temporary folder. Three outcomes are kept apart: a length, -1 for an entry that does not
 * count as a file, and 4294967296 for a query that failed. The permission test asks from a forked
 * child, because folder permissions do not hold root.
 */
#include "image/file_size.h"

#include "platform_facts.h"

#include <QtTest>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#endif

// Lets a row's facts travel through QTest::addColumn and QFETCH, which store values by metatype;
// it has to stand outside any namespace.
Q_DECLARE_METATYPE(platform::EntryFacts)

namespace {

// Gives whatever answers the test row holds.
class FakeFileQuery final : public platform::FileQuery {
public:
    explicit FakeFileQuery(platform::EntryFacts facts)
        : m_facts(facts)
    {
    }
    // The path is ignored, so "/any" in the tests is never looked up on disk.
    platform::EntryFacts Examine(const QString&) const override { return m_facts; }

private:
    platform::EntryFacts m_facts;
};

// Resizing a freshly opened file sets its length without writing data. Opening truncates, so a
// later row may make the same file again; the folder must already exist.
bool MakeSparseFile(const QString& path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

#ifdef Q_OS_UNIX
// Root may look into any folder whatever its permissions, so as root the child becomes nobody.
constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;

// What query answers in a forked child that folder permissions hold: as root, it drops to nobody first.
// Nothing when the child could not drop or did not answer.
std::optional<QByteArray> AnswerOfAnUnprivilegedChild(const std::function<QByteArray()>& query)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    // The child holds a copy of the parent's memory, so what query captured by reference is still
    // valid. It leaves only through _exit: a normal return would run the test's destructors a
    // second time and delete the temporary folder under the parent.
    if (child == 0) {
        ::close(ends[0]);
        // The user id goes last: once it is given up, the process may no longer change its groups.
        // Clearing the supplementary groups keeps root's from opening the folder.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(NoGroup) != 0 || ::setuid(Nobody) != 0))
            ::_exit(2);
        // A child that is still root would see into the locked folder, so it must not answer.
        if (::geteuid() == 0)
            ::_exit(3);
        const QByteArray answer = query();
        // One write has to take the whole answer; a short one ends in exit status 4, and the
        // parent then drops what it read.
        const bool written = ::write(ends[1], answer.constData(), size_t(answer.size())) == answer.size();
        ::_exit(written ? 0 : 4);
    }
    ::close(ends[1]);
    if (child < 0) {
        ::close(ends[0]);
        return std::nullopt;
    }
    QByteArray answer;
    char buffer[256];
    ssize_t count = 0;
    // Ends when read gives 0, which needs every write end closed; that is why the parent closed
    // its own first. An interrupted read gives -1 with EINTR and is tried again.
    while ((count = ::read(ends[0], buffer, sizeof buffer)) > 0 || (count < 0 && errno == EINTR))
        if (count > 0)
            answer.append(buffer, count);
    ::close(ends[0]);
    int status = 0;
    // Waiting comes after reading, so a child blocked on a full pipe cannot hang both. It also
    // reaps the child.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return answer;
}
#endif

} // namespace

class tst_FileSize : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void sizesAtTheFarEndAreClamped_data();
    void sizesAtTheFarEndAreClamped();
    void trueSizeOfRealFiles_data();
    void trueSizeOfRealFiles();
    void notNormalEntries_data();
    void notNormalEntries();
    void hiddenAndSystemFiles_data();
    void hiddenAndSystemFiles();
    void pathIsNeverAPattern();
    void patternCharactersInAName_data();
    void patternCharactersInAName();
    void nameInAnotherCase_data();
    void nameInAnotherCase();
    void failedQueryGivesTheFailureSize_data();
    void failedQueryGivesTheFailureSize();
    // Windows has no search permission on folders; its failures are the rows of failedQueryGivesTheFailureSize.
#ifdef Q_OS_UNIX
    void folderWithoutSearchPermissionIsAFailure_posix();
#endif
    void textForm_data();
    void textForm();

private:
    // Shared by all the tests, so files of earlier ones are still there: a new test needs names
    // that do not clash.
    QTemporaryDir m_dir;
};

void tst_FileSize::answers_data()
{
    QTest::addColumn<platform::EntryFacts>("facts");
    QTest::addColumn<qint64>("expected");

    using F = platform::EntryFacts;
    QTest::newRow("empty file") << F {true, 0} << qint64(0);
    QTest::newRow("largest 32-bit length") << F {true, 2147483647} << qint64(2147483647);
    // A negative length has 2^32 added: -2147483648 + 4294967296 = 2147483648.
    QTest::newRow("32-bit -2147483648 is 2 GiB") << F {true, -2147483648LL} << qint64(2147483648LL);
    QTest::newRow("32-bit -1 is 4 GiB less one") << F {true, -1} << qint64(4294967295LL);
    QTest::newRow("true 64-bit length of 5 GiB") << F {true, 5368709120LL} << qint64(5368709120LL);
    // Not being listed decides alone: the length 12 is not used, nor does a failed length in the
    // next row turn -1 into a failure.
    QTest::newRow("not listed") << F {false, 12} << qint64(-1);
    QTest::newRow("not listed, length failed") << F {false, std::nullopt} << qint64(-1);
    // A failed listing outweighs a good length: the answer is the failure size, not 12.
    QTest::newRow("listing failed, length fine") << F {std::nullopt, 12} << qint64(4294967296LL);
    QTest::newRow("listing and length failed") << F {std::nullopt, std::nullopt} << qint64(4294967296LL);
    QTest::newRow("length failed") << F {true, std::nullopt} << qint64(4294967296LL);
}

void tst_FileSize::answers()
{
    QFETCH(platform::EntryFacts, facts);
    QFETCH(qint64, expected);
    const ImageSize size = FileSize(QStringLiteral("/any"), FakeFileQuery(facts));
    QCOMPARE(size, ImageSize::FromWhole(expected));
    // The size is held in ten-thousandths, so 12 would be 120000.
    QCOMPARE(size.TenThousandths(), expected * 10000);
}

void tst_FileSize::sizesAtTheFarEndAreClamped_data()
{
    QTest::addColumn<qint64>("length");
    QTest::addColumn<QString>("text");
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    // The largest qint64, 9223372036854775807, divided by 10000 is 922337203685477.5807, so this
    // is the last whole number that fits.
    QTest::newRow("largest whole it holds") << qint64(922337203685477LL) << "922337203685477";
    QTest::newRow("one more") << qint64(922337203685478LL) << "922337203685477";
    QTest::newRow("largest length") << largest << "922337203685477";
    // Even with 2^32 added the length is about -9.22e18, far below the lowest whole that fits, so
    // it is clamped at the negative end.
    QTest::newRow("smallest length, 2^32 added") << std::numeric_limits<qint64>::min() << "-922337203685477";
}

void tst_FileSize::sizesAtTheFarEndAreClamped()
{
    QFETCH(qint64, length);
    QFETCH(QString, text);
    const ImageSize size = FileSize(QStringLiteral("/any"), FakeFileQuery({true, length}));
    QCOMPARE(size.Text(), text);
    // The clamp stops at a whole number; stopping at the largest qint64 would leave a remainder of
    // 5807.
    QCOMPARE(size.TenThousandths() % 10000, 0);
}

void tst_FileSize::trueSizeOfRealFiles_data()
{
    QTest::addColumn<qint64>("size");
    QTest::newRow("empty") << qint64(0);
    QTest::newRow("2 GiB") << qint64(2147483648LL);
    QTest::newRow("4 GiB less one") << qint64(4294967295LL);
    QTest::newRow("4 GiB") << qint64(4294967296LL);
    QTest::newRow("5 GiB") << qint64(5368709120LL);
}

// Sparse files: no disk is used.
void tst_FileSize::trueSizeOfRealFiles()
{
    QFETCH(qint64, size);
    // The size in the name gives each row a file of its own.
    const QString path = m_dir.filePath(QStringLiteral("image %1.iso").arg(size));
    QVERIFY(MakeSparseFile(path, size));
    QCOMPARE(FileSize(path).Text(), QString::number(size));
}

void tst_FileSize::notNormalEntries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isDirectory");
    QTest::newRow("missing file") << "missing.gcm" << false;
    QTest::newRow("directory") << "folder.iso" << true;
    // A path that leads through a file counts as missing, not as a failed query.
    QTest::newRow("inside a file") << "plain.gcm/inner.gcm" << false;
}

void tst_FileSize::notNormalEntries()
{
    QFETCH(QString, name);
    QFETCH(bool, isDirectory);
    QVERIFY(MakeSparseFile(m_dir.filePath("plain.gcm"), 10));
    if (isDirectory)
        QVERIFY(QDir(m_dir.path()).mkpath(name));
    QCOMPARE(FileSize(m_dir.filePath(name)).Text(), QStringLiteral("-1"));
}

void tst_FileSize::hiddenAndSystemFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("hidden file") << facts::MakeHiddenFile(m_dir.path(), "hidden.gcm", 10);
#ifdef Q_OS_WIN
    const QString system = m_dir.filePath("system.gcm");
    QVERIFY(MakeSparseFile(system, 10));
    QVERIFY(SetFileAttributesW(reinterpret_cast<const wchar_t*>(system.utf16()), FILE_ATTRIBUTE_SYSTEM));
    QTest::newRow("system file (Windows)") << system;
#endif
}

void tst_FileSize::hiddenAndSystemFiles()
{
    QFETCH(QString, path);
    // An empty path means that the row's file could not be made; it stops here rather than being
    // asked about.
    QVERIFY(!path.isEmpty());
    QCOMPARE(FileSize(path).Text(), QStringLiteral("-1"));
}

void tst_FileSize::pathIsNeverAPattern()
{
    // This name matches both patterns below, so a lookup that expanded them would answer 7 instead
    // of -1.
    QVERIFY(MakeSparseFile(m_dir.filePath("abc.gcm"), 7));
    QCOMPARE(FileSize(m_dir.filePath("*.gcm")).Text(), QStringLiteral("-1"));
    QCOMPARE(FileSize(m_dir.filePath("a?c.gcm")).Text(), QStringLiteral("-1"));
}

void tst_FileSize::patternCharactersInAName_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("expected");
#ifdef Q_OS_WIN
    QTest::newRow("Windows forbids * and ? in names") << false << "-1";
#else
    QTest::newRow("POSIX allows * and ? in names") << true << "3";
#endif
}

void tst_FileSize::patternCharactersInAName()
{
    QFETCH(bool, allowed);
    QFETCH(QString, expected);
    // Where the name is forbidden, making the file must fail too, and the size is then that of a
    // missing file.
    QCOMPARE(MakeSparseFile(m_dir.filePath("*?.gcm"), 3), allowed);
    QCOMPARE(FileSize(m_dir.filePath("*?.gcm")).Text(), expected);
}

void tst_FileSize::nameInAnotherCase_data()
{
    QTest::addColumn<QString>("expected");
#ifdef Q_OS_WIN
    QTest::newRow("Windows names ignore case: the same file") << "9";
#elif defined(Q_OS_LINUX)
    QTest::newRow("Linux names keep case: another file, missing") << "-1";
#endif
}

void tst_FileSize::nameInAnotherCase()
{
    QFETCH(QString, expected);
    QVERIFY(MakeSparseFile(m_dir.filePath("Disc.gcm"), 9));
    QCOMPARE(FileSize(m_dir.filePath("DISC.GCM")).Text(), expected);
}

void tst_FileSize::failedQueryGivesTheFailureSize_data()
{
    QTest::addColumn<QString>("path");
#ifdef Q_OS_WIN
    QTest::newRow("network path that cannot be reached (Windows)") << "\\\\nosuchhost\\share\\disc.gcm";
#else
    // The name has 304 characters, beyond the usual limit of 255 bytes, so the system reports an
    // error other than "not found".
    QTest::newRow("name longer than the file system allows (POSIX)") << m_dir.filePath(QString(300, u'a') + ".gcm");
#endif
}

void tst_FileSize::failedQueryGivesTheFailureSize()
{
    QFETCH(QString, path);
    QCOMPARE(FileSize(path).Text(), QStringLiteral("4294967296"));
}

#ifdef Q_OS_UNIX
// Looked at by a user whom the folder shuts out, root or not: beside it, an open folder shows that the
// same user reaches the files there.
void tst_FileSize::folderWithoutSearchPermissionIsAFailure_posix()
{
    const QFileDevice::Permissions searchable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    const QString locked = m_dir.filePath("locked");
    const QString open = m_dir.filePath("open");
    QVERIFY(QDir().mkpath(locked) && QDir().mkpath(open));
    QVERIFY(MakeSparseFile(locked + "/disc.gcm", 5) && MakeSparseFile(open + "/disc.gcm", 5));
    // QTemporaryDir gives access to its owner alone, so without this the child, as nobody, could
    // reach neither folder.
    QVERIFY(QFile::setPermissions(m_dir.path(), searchable) && QFile::setPermissions(open, searchable));
    // Without the execute bit even the owner is shut out, which covers a run that is not root. The
    // file inside had to be made before this.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner));
    // Restores access on every way out, failed checks included, so that the temporary folder can
    // be removed.
    const auto unlock = qScopeGuard([&] { QFile::setPermissions(locked, searchable); });

    const std::optional<QByteArray> sizes = AnswerOfAnUnprivilegedChild([&] {
        return (FileSize(open + "/disc.gcm").Text() + u' ' + FileSize(locked + "/disc.gcm").Text()).toUtf8();
    });
    QVERIFY2(sizes, "the child did not answer");
    // The 5 shows that the child reaches files beside the locked folder; -1 in second place would
    // mean that the locked file was taken for a missing one.
    QCOMPARE(*sizes, QByteArray("5 4294967296"));
}
#endif

void tst_FileSize::textForm_data()
{
    QTest::addColumn<qint64>("whole");
    QTest::addColumn<QString>("text");
    QTest::newRow("minus one") << qint64(-1) << "-1";
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("no grouping") << qint64(4294967296LL) << "4294967296";
    QTest::newRow("beyond 32 bits") << qint64(123456789012345LL) << "123456789012345";
}

void tst_FileSize::textForm()
{
    QFETCH(qint64, whole);
    QFETCH(QString, text);
    QCOMPARE(ImageSize::FromWhole(whole).Text(), text);
}

// No application object is created, so a test added here cannot rely on an event loop.
QTEST_APPLESS_MAIN(tst_FileSize)
#include "tst_file_size.moc"
