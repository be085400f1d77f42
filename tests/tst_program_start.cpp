/*
 * Checks where a start marker is made, when it goes away again and which leftover markers a later
 * start clears. Every test begins with platform::MakeStartMarker, which gives either the marker's
 * path or a refusal that holds a folder and an error. For the first test each row lays out folders
 * and sets XDG_RUNTIME_DIR and TMPDIR, which hold for the whole process, so this comes before the
 * call and is undone when the row ends. The second hands a marker to platform::StartProgram and
 * waits for the watch to report the end. The third puts files beside a real marker and looks at
 * which of them outlive a second call.
 */
#include "platform/process/program_start.h"
#include "platform/text/system_error.h"

#include "file_fixtures.h"

#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

class tst_ProgramStart : public QObject {
    Q_OBJECT
private slots:
    void startMarkerIsTheUsersAlone_posix_data();
    void startMarkerIsTheUsersAlone_posix();
    void startMarkerGoesOnEveryEnd_posix_data();
    void startMarkerGoesOnEveryEnd_posix();
    void markersOfKilledProgramsGo_posix();
};

namespace {

// The mode given to mkdir is narrowed by the umask: with a umask of 022, 0777 would come out as
// 0755. The chmod after it sets the exact mode, sticky bit included. A folder that is already
// there makes mkdir fail and gives false.
bool MakeFolderWithMode(const QString& path, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    return ::mkdir(name.constData(), 0700) == 0 && ::chmod(name.constData(), mode) == 0;
}

// Has to agree with the name that MakeStartMarker gives its folder, since the rows both plant
// entries under it and expect it in the result. For the effective user id 1000 it is
// velmor-gui-1000.
QString OwnFolderName()
{
    return "velmor-gui-" + QString::number(::geteuid());
}

// XDG_RUNTIME_DIR as given (unset when empty), TMPDIR base/tmp, made.
bool Environment(const QString& runtime, const QString& base)
{
    if (runtime.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    qputenv("TMPDIR", QFile::encodeName(base + "/tmp"));
    // 01777 is the usual mode of /tmp: everyone may add entries, but the sticky bit keeps users
    // from removing each other's. The runtime folder is left to the row, which may want it with
    // another mode, as a link or not at all.
    return MakeFolderWithMode(base + "/tmp", 01777);
}

} // namespace

void tst_ProgramStart::startMarkerIsTheUsersAlone_posix_data()
{
    // Lays out the row's folders in the folder it is given, and sets XDG_RUNTIME_DIR and TMPDIR.
    QTest::addColumn<MakeEntry>("folders");
    // Where the marker is made ("%base" the row's folder), or the folder named in the refusal.
    QTest::addColumn<QString>("folder");
    // -1 made; 0 refused as not the user's own; otherwise the system's error, any when it is -2.
    QTest::addColumn<int>("error");
    // The row's temporary folder does not exist yet while the rows are built, so %base stands in
    // the text until the test puts the real path there.
    const QString own = "%base/tmp/" + OwnFolderName();
    QTest::newRow("the runtime folder, the user's alone") << MakeEntry([](const QString& base) {
        return Environment(base + "/run", base) && MakeFolderWithMode(base + "/run", 0700);
    }) << "%base/run" << -1;
    // With 0755 others can list the folder but not write to it, and that is already enough for it
    // to be passed over.
    QTest::newRow("a runtime folder open to others: the program's own in TMPDIR")
        << MakeEntry([](const QString& base) {
               return Environment(base + "/run", base) && MakeFolderWithMode(base + "/run", 0755);
           })
        << own << -1;
    // The folder behind the link is the user's own with mode 0700, so nothing but the link itself
    // can be the reason for passing it over.
    QTest::newRow("a runtime folder that is a link: the program's own in TMPDIR")
        << MakeEntry([](const QString& base) {
               return Environment(base + "/link", base) && MakeFolderWithMode(base + "/run", 0700)
                   && QFile::link(base + "/run", base + "/link");
           })
        << own << -1;
    QTest::newRow("a relative runtime folder: the program's own in TMPDIR")
        << MakeEntry([](const QString& base) { return Environment("run", base); }) << own << -1;
    QTest::newRow("no runtime folder: the program's own in TMPDIR")
        << MakeEntry([](const QString& base) { return Environment({}, base); }) << own << -1;
    QTest::newRow("TMPDIR names a missing folder: the program's own in /tmp, never in /")
        << MakeEntry([](const QString& base) {
               // Environment() is not used here because it would make a folder for TMPDIR. The
               // marker's folder then lies in the real /tmp, outside the temporary folder that is
               // cleared away after the row.
               qunsetenv("XDG_RUNTIME_DIR");
               qputenv("TMPDIR", QFile::encodeName(base + "/missing"));
               return true;
           })
        << "/tmp/" + OwnFolderName() << -1;
    // The row expects success, and the test then asks for exactly 0700, so the mode 0777 must have
    // been changed by the call.
    QTest::newRow("the program's own folder left open: closed again")
        << MakeEntry([](const QString& base) {
               return Environment({}, base) && MakeFolderWithMode(base + "/tmp/" + OwnFolderName(), 0777);
           })
        << own << -1;
    // As with the linked runtime folder, the target alone would pass: it is the user's own and
    // closed to others. Here there is no other place to turn to, so the result is a refusal with
    // error 0.
    QTest::newRow("a link planted under the folder's name: refused")
        << MakeEntry([](const QString& base) {
               return Environment({}, base) && MakeFolderWithMode(base + "/run", 0700)
                   && QFile::link(base + "/run", base + "/tmp/" + OwnFolderName());
           })
        << own << 0;
    QTest::newRow("a file under the folder's name: refused with the system's reason")
        << MakeEntry([](const QString& base) {
               return Environment({}, base) && MakeFile(base + "/tmp/" + OwnFolderName());
           })
        << own << ENOTDIR;
    QTest::newRow("TMPDIR where nothing can be made (/sys): refused with the system's reason")
        << MakeEntry([](const QString&) {
               // Which error comes depends on the user and on how /sys is mounted, so the row
               // takes any error but 0.
               qunsetenv("XDG_RUNTIME_DIR");
               qputenv("TMPDIR", "/sys");
               return true;
           })
        << "/sys/" + OwnFolderName() << -2;
    // Only root can give a folder to another user.
    if (::geteuid() == 0) {
        QTest::newRow("another user's folder under the name: refused (as root)")
            << MakeEntry([](const QString& base) {
                   // The mode is right and only the owner differs: the id 65534 is not root's 0,
                   // under which this row runs.
                   const QString folder = base + "/tmp/" + OwnFolderName();
                   return Environment({}, base) && MakeFolderWithMode(folder, 0700)
                       && ::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0;
               })
            << own << 0;
    }
}

// The marker lies where only the user can make, remove or replace a file, or none is made and the caller
// is told why; never in a folder that others share.
void tst_ProgramStart::startMarkerIsTheUsersAlone_posix()
{
    QFETCH(MakeEntry, folders);
    QFETCH(QString, folder);
    QFETCH(int, error);
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR"), temporary = qgetenv("TMPDIR");
    // qgetenv gives an empty value both for an unset variable and for one set to nothing. These
    // flags keep the two apart, so that an unset variable is unset again and not left empty.
    const bool hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    const bool hadTemporary = qEnvironmentVariableIsSet("TMPDIR");
    // A failed QVERIFY or QCOMPARE returns from the function at once, and the refusal rows return
    // early too. The guard restores the variables on each of these ways out, before the next row
    // or test reads them.
    const auto restore = qScopeGuard([&] {
        hadRuntime ? qputenv("XDG_RUNTIME_DIR", runtime) : qunsetenv("XDG_RUNTIME_DIR");
        hadTemporary ? qputenv("TMPDIR", temporary) : qunsetenv("TMPDIR");
    });
    QTemporaryDir base;
    QVERIFY(base.isValid());
    QVERIFY(QDir::setCurrent(base.path()));
    // Declared after base, so it runs first: the process has left the temporary folder by the time
    // QTemporaryDir removes it.
    const auto back = qScopeGuard([] { QDir::setCurrent(QCoreApplication::applicationDirPath()); });
    QVERIFY(folders(base.path()));
    folder.replace("%base", base.path());

    const std::variant<QString, platform::StartMarkerError> marker = platform::MakeStartMarker();
    if (error != -1) {
        const auto* refusal = std::get_if<platform::StartMarkerError>(&marker);
        // The message may be worked out even when the check passes. std::get<QString> would throw
        // then, as marker holds a refusal, hence the condition inside the message.
        QVERIFY2(refusal, refusal ? "" : qPrintable(std::get<QString>(marker)));
        QCOMPARE(refusal->folder, folder);
        if (error == -2)
            QVERIFY(refusal->error != 0);
        else
            QCOMPARE(refusal->error, error);
        return;
    }
    const QString* path = std::get_if<QString>(&marker);
    QVERIFY2(path,
             path ? "" : qPrintable(platform::SystemErrorText(std::get<platform::StartMarkerError>(marker).error)));
    QCOMPARE(QFileInfo(*path).path(), folder);
    struct stat file {}, made {};
    // lstat does not follow links, so a link in place of the marker, or of its folder below, fails
    // the type check even if its target would pass.
    QVERIFY(::lstat(QFile::encodeName(*path).constData(), &file) == 0);
    QVERIFY(S_ISREG(file.st_mode));
    QVERIFY(::lstat(QFile::encodeName(folder).constData(), &made) == 0);
    QVERIFY(S_ISDIR(made.st_mode));
    QCOMPARE(made.st_uid, ::geteuid());
    // The mask drops the file type but keeps the set-id and sticky bits, so a folder with 01700
    // would fail as well as one with 0750.
    QCOMPARE(made.st_mode & 07777, mode_t(0700));
    platform::RemoveStartMarker(*path);
    QVERIFY(!QFileInfo::exists(*path));
}

void tst_ProgramStart::startMarkerGoesOnEveryEnd_posix_data()
{
    // The script finds the marker's path in $1. The expected answer follows from whether the
    // script removed that file, not from its exit status: "exit 0" leaves it and expects false,
    // while the last row fails with 1 and expects true.
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("markerGone");
    QTest::newRow("killed during its start") << "kill -KILL $$" << false;
    QTest::newRow("ended well without running anything") << "exit 0" << false;
    QTest::newRow("removed it as it began, as velmor-hold does, and failed later")
        << R"(rm -f -- "$1"; exit 1)" << true;
}

// However a watched program ends, its marker is gone then; whether the program removed it is told.
void tst_ProgramStart::startMarkerGoesOnEveryEnd_posix()
{
    QFETCH(QString, script);
    QFETCH(bool, markerGone);
    const std::variant<QString, platform::StartMarkerError> made = platform::MakeStartMarker();
    QVERIFY(std::holds_alternative<QString>(made));
    const QString marker = std::get<QString>(made);
    // Empty until the watch has called ended, so a report of false can be told from no report at
    // all.
    std::optional<bool> toldGone;
    platform::ProgramWatch watch {.marker = marker,
                                  .ended = [&](platform::ProgramEnd, bool gone, const QByteArray&) { toldGone = gone; },
                                  .gone = {}};
    // After -c and the script, sh takes the next argument as $0. The extra "sh" fills that place,
    // which makes the marker $1.
    QCOMPARE(platform::StartProgram({{"/bin/sh", "-c", script, "sh", marker}, {}, {}, {}}, std::move(watch)), 0);
    QTRY_VERIFY(toldGone.has_value());
    QCOMPARE(*toldGone, markerGone);
    // In the rows that expect false the script left the file where it was, so its absence here
    // shows that the watch's side removed it.
    QVERIFY(!QFileInfo::exists(marker));
}

// A program that was killed could not remove its markers: the next start does, and leaves those of the
// programs that still run, this one's own among them (each holds the lock of its markers).
void tst_ProgramStart::markersOfKilledProgramsGo_posix()
{
    const std::variant<QString, platform::StartMarkerError> first = platform::MakeStartMarker();
    QVERIFY(std::holds_alternative<QString>(first));
    const QString mine = std::get<QString>(first);
    // No descriptor holds a lock on this file, which is how the marker of a killed program looks:
    // its locks went with its descriptors.
    const QString left = QFileInfo(mine).path() + "/velmor-hold-killed";
    const QString running = QFileInfo(mine).path() + "/velmor-hold-running";
    QVERIFY(MakeFile(left));
    QVERIFY(MakeFile(running));
    // A flock lock belongs to the open file and not to the process, so this descriptor stands for
    // another running program even though the test holds it. The lock must be in place before the
    // second MakeStartMarker, which does the clearing.
    const int held = ::open(QFile::encodeName(running).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(held >= 0 && ::flock(held, LOCK_EX) == 0);

    const std::variant<QString, platform::StartMarkerError> second = platform::MakeStartMarker();
    QVERIFY(std::holds_alternative<QString>(second));
    QVERIFY(!QFileInfo::exists(left));
    QVERIFY(QFileInfo::exists(running));
    QVERIFY(QFileInfo::exists(mine));
    ::close(held);
    // This file was only spared while it was locked, and no further start follows in this test to
    // clear it, so it is removed by hand.
    QFile::remove(running);
    platform::RemoveStartMarker(mine);
    platform::RemoveStartMarker(std::get<QString>(second));
}

QTEST_MAIN(tst_ProgramStart)
#include "tst_program_start.moc"
