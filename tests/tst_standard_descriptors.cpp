#include "platform/standard_descriptors.h"

#include <QProcess>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class tst_StandardDescriptors : public QObject {
    Q_OBJECT
private slots:
    void closedOnesAreOpenedOnTheNullDevice_data();
    void closedOnesAreOpenedOnTheNullDevice();
    void programStartedWithoutThemHoldsTheNullDevice();
};

void tst_StandardDescriptors::closedOnesAreOpenedOnTheNullDevice_data()
{
    QTest::addColumn<QList<int>>("closed");
    QTest::newRow("none") << QList<int> {};
    QTest::newRow("the input") << QList<int> {STDIN_FILENO};
    QTest::newRow("the output") << QList<int> {STDOUT_FILENO};
    QTest::newRow("the error output") << QList<int> {STDERR_FILENO};
    QTest::newRow("the input and the error output, the output between them open") << QList<int> {STDIN_FILENO, STDERR_FILENO};
    QTest::newRow("all three") << QList<int> {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};
}

// In a child of the test, which closes them first: each closed one is said closed and is the null device,
// inherited by what the program starts; the open ones are left as they are; and the next file opened
// takes none of their places. The child's exit status holds the first fault it found.
void tst_StandardDescriptors::closedOnesAreOpenedOnTheNullDevice()
{
    QFETCH(QList<int>, closed);
    struct stat null {};
    QCOMPARE(::stat("/dev/null", &null), 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        struct stat before[3] {};
        for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
            ::fstat(fd, &before[fd]);
        for (const int fd : closed)
            ::close(fd);
        const platform::ClosedAtStart said = platform::OpenClosedStandardDescriptors();
        const bool saidClosed[] {said.input, said.output, said.error};
        for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
            const bool wasClosed = closed.contains(fd);
            struct stat now {};
            if (saidClosed[fd] != wasClosed)
                ::_exit(10 + fd);
            if (::fstat(fd, &now) != 0)
                ::_exit(20 + fd);
            const struct stat& expected = wasClosed ? null : before[fd];
            if (now.st_dev != expected.st_dev || now.st_ino != expected.st_ino)
                ::_exit(30 + fd);
            if (::fcntl(fd, F_GETFD) & FD_CLOEXEC)
                ::_exit(40 + fd);
        }
        const int next = ::open("/dev/null", O_RDONLY);
        ::_exit(next > STDERR_FILENO ? 0 : 50);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

// Started with its standard descriptors closed, as some launchers and ">&-" start it, the program holds
// the null device there, and no file it opens takes their places.
void tst_StandardDescriptors::programStartedWithoutThemHoldsTheNullDevice()
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral(R"(exec "$0" <&- >&- 2>&-)"),
                                              QCoreApplication::applicationDirPath() + QStringLiteral("/velmor-gui")});
    QVERIFY(program.waitForStarted());
    const auto stop = qScopeGuard([&] {
        program.kill();
        program.waitForFinished();
    });
    const QString fds = QStringLiteral("/proc/%1/fd/").arg(program.processId());
    const auto target = [&](int fd) { return QFile::symLinkTarget(fds + QString::number(fd)); };
    const QStringList null(3, QStringLiteral("/dev/null"));
    // Once the shell has made way for the program, which then opens its windowing system's files.
    QTRY_VERIFY(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(program.processId())).endsWith("/velmor-gui"));
    QTRY_COMPARE((QStringList {target(0), target(1), target(2)}), null);
}

QTEST_MAIN(tst_StandardDescriptors)
#include "tst_standard_descriptors.moc"
