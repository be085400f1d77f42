/*
 * Checks two decisions about an image that is already being worked on: which of the running starts
 * launch::StillRunningOn picks, and how launch::StartOnceMoreQuestion words the question. Both
 * work on plain values, so no program is started and no file needs to exist.
 */
#include "launch/running_starts.h"

#include <QtTest>

using launch::RunningStart;
using platform::FileIdentity;

// QtTest stores the values of a data column as Qt metatypes. These two must be declared before
// addColumn and QFETCH use them.
Q_DECLARE_METATYPE(QList<RunningStart>)
Q_DECLARE_METATYPE(std::optional<FileIdentity>)

// Which running start a press for an image meets, and what the user is asked then.
class tst_RunningStarts : public QObject {
    Q_OBJECT
private slots:
    void stillRunningOn_data();
    void stillRunningOn();
    void question_data();
    void question();
};

namespace {

const QString Disc = QStringLiteral("/home/u/disc.iso");
// In the rows a different last number still means the same file, while a different middle one
// means another file.
const FileIdentity DiscFile {1, 42, 4096};

} // namespace

void tst_RunningStarts::stillRunningOn_data()
{
    QTest::addColumn<QList<RunningStart>>("running");
    QTest::addColumn<std::optional<FileIdentity>>("pressedFor");
    // The id of the start met, 0 for none.
    QTest::addColumn<quint64>("met");
    const QTime early(14, 2), late(14, 30);
    QTest::newRow("nothing runs") << QList<RunningStart> {} << std::optional(DiscFile) << quint64(0);
    QTest::newRow("the same file, grown since: the tool rewrites it")
        << QList<RunningStart> {{1, Disc, FileIdentity {1, 42, 1}, early}} << std::optional(DiscFile) << quint64(1);
    QTest::newRow("another file under the same name")
        << QList<RunningStart> {{1, Disc, FileIdentity {1, 43, 4096}, early}} << std::optional(DiscFile) << quint64(0);
    // The identity matches and only the path differs, so the path must match too before a start is
    // met.
    QTest::newRow("another image") << QList<RunningStart> {{1, "/home/u/other.iso", DiscFile, early}}
                                   << std::optional(DiscFile) << quint64(0);
    QTest::newRow("identities not kept: the path decides")
        << QList<RunningStart> {{1, Disc, std::nullopt, early}} << std::optional<FileIdentity>() << quint64(1);
    // The later start comes first in the list and has the lower id, so the answer 2 can only come
    // from comparing the times.
    QTest::newRow("of two, the earlier") << QList<RunningStart> {{1, Disc, DiscFile, late}, {2, Disc, DiscFile, early}}
                                         << std::optional(DiscFile) << quint64(2);
}

void tst_RunningStarts::stillRunningOn()
{
    QFETCH(QList<RunningStart>, running);
    QFETCH(std::optional<FileIdentity>, pressedFor);
    QFETCH(quint64, met);
    const std::optional<RunningStart> found = launch::StillRunningOn(running, Disc, pressedFor);
    // No row uses 0 as an id, so it can stand for no start found.
    QCOMPARE(found ? found->id : quint64(0), met);
}

void tst_RunningStarts::question_data()
{
    QTest::addColumn<bool>("inItsWindow");
    QTest::addColumn<QString>("asked");
    QTest::newRow("the tool itself was started")
        << false << "velmor13f.exe is still working on this image, started at 14:02. Start it once more?";
    QTest::newRow("its window was started, which outlives it")
        << true << "velmor13f.exe was started on this image at 14:02, and its window is still open: it may still be "
                   "working on it. Start it once more?";
}

void tst_RunningStarts::question()
{
    QFETCH(bool, inItsWindow);
    QFETCH(QString, asked);
    // The 59 seconds show that the time is cut and not rounded: 14:02:59 must read 14:02, not
    // 14:03.
    QCOMPARE(launch::StartOnceMoreQuestion("velmor13f.exe", {1, Disc, DiscFile, QTime(14, 2, 59), inItsWindow}), asked);
}

QTEST_GUILESS_MAIN(tst_RunningStarts)
#include "tst_running_starts.moc"
