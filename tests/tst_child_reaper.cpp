#include "platform/process/child_reaper_posix.h"

#include <QFile>
#include <QtTest>

#include <csignal>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How a child ends.
enum class End { Exits, IsKilled };

// A child of the test that ends with code, or waits until it is killed.
pid_t Child(End end, int code)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (end == End::IsKilled) {
            for (;;)
                ::pause();
        }
        ::_exit(code);
    }
    return pid;
}

// The state the kernel gives a process ('Z' a zombie), or none once it is gone.
std::optional<char> StateOf(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    const qsizetype afterName = line.lastIndexOf(')');
    return afterName < 0 || afterName + 2 >= line.size() ? std::nullopt : std::optional<char>(line.at(afterName + 2));
}

} // namespace

Q_DECLARE_METATYPE(End)

class tst_ChildReaper : public QObject {
    Q_OBJECT
private slots:
    void endIsHandedOn_data();
    void endIsHandedOn();
    void childEndedBeforeIsReaped();
    void childWithoutAHandlerLeavesNoZombie();
    void manyAtOnceEachGetTheirOwn();
};

void tst_ChildReaper::endIsHandedOn_data()
{
    QTest::addColumn<End>("end");
    QTest::addColumn<int>("code");
    QTest::newRow("exits well") << End::Exits << 0;
    QTest::newRow("exits with a failure") << End::Exits << 3;
    QTest::newRow("is killed") << End::IsKilled << SIGKILL;
}

// The status as waitpid gives it reaches the handler once the child ends, and no zombie is left.
void tst_ChildReaper::endIsHandedOn()
{
    QFETCH(End, end);
    QFETCH(int, code);
    const pid_t pid = Child(end, code);
    QVERIFY(pid > 0);
    std::optional<int> status;
    platform::ReapWhenEnded(pid, [&](int ended) { status = ended; });
    if (end == End::IsKilled) {
        QCoreApplication::processEvents();
        QVERIFY(!status);
        QCOMPARE(::kill(pid, SIGKILL), 0);
    }
    QTRY_VERIFY(status.has_value());
    if (end == End::Exits) {
        QVERIFY(WIFEXITED(*status));
        QCOMPARE(WEXITSTATUS(*status), code);
    } else {
        QVERIFY(WIFSIGNALED(*status));
        QCOMPARE(WTERMSIG(*status), code);
    }
    QCOMPARE(StateOf(pid), std::nullopt);
}

// A child that is a zombie already when it is handed over is reaped all the same.
void tst_ChildReaper::childEndedBeforeIsReaped()
{
    const pid_t pid = Child(End::Exits, 7);
    QVERIFY(pid > 0);
    QTRY_COMPARE(StateOf(pid), std::optional<char>('Z'));
    std::optional<int> status;
    platform::ReapWhenEnded(pid, [&](int ended) { status = ended; });
    QTRY_VERIFY(status.has_value());
    QVERIFY(WIFEXITED(*status));
    QCOMPARE(WEXITSTATUS(*status), 7);
    QCOMPARE(StateOf(pid), std::nullopt);
}

void tst_ChildReaper::childWithoutAHandlerLeavesNoZombie()
{
    const pid_t pid = Child(End::Exits, 0);
    QVERIFY(pid > 0);
    platform::ReapWhenEnded(pid);
    QTRY_COMPARE(StateOf(pid), std::nullopt);
}

void tst_ChildReaper::manyAtOnceEachGetTheirOwn()
{
    QMap<pid_t, int> codes, told;
    for (int code = 1; code <= 30; ++code) {
        const pid_t pid = Child(End::Exits, code);
        QVERIFY(pid > 0);
        codes.insert(pid, code);
        platform::ReapWhenEnded(pid, [&told, pid](int status) { told.insert(pid, WIFEXITED(status) ? WEXITSTATUS(status) : -1); });
    }
    QTRY_COMPARE(told.size(), codes.size());
    QCOMPARE(told, codes);
}

QTEST_MAIN(tst_ChildReaper)
#include "tst_child_reaper.moc"
