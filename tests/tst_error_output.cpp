#include "platform/error_output.h"

#include "error_output_fixture.h"

#include <QProcess>
#include <QtTest>

#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The error output of the test on the writing end of a pipe until it ends.
class ErrorOutputOn {
public:
    explicit ErrorOutputOn(int writer)
        : m_saved(::dup(STDERR_FILENO))
    {
        ::dup2(writer, STDERR_FILENO);
    }
    ~ErrorOutputOn()
    {
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
    ErrorOutputOn(const ErrorOutputOn&) = delete;
    ErrorOutputOn& operator=(const ErrorOutputOn&) = delete;

private:
    int m_saved;
};

} // namespace

class tst_ErrorOutput : public QObject {
    Q_OBJECT
private slots:
    void writesWhatAPipeWithRoomTakes_data();
    void writesWhatAPipeWithRoomTakes();
    void writeNobodyTakes_data();
    void writeNobodyTakes();
    void programWhoseErrorOutputNobodyTakes_data();
    void programWhoseErrorOutputNobodyTakes();
};

void tst_ErrorOutput::writesWhatAPipeWithRoomTakes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("a line") << QByteArray("velmor-gui: a warning\n");
    // Written in pieces that a pipe with room takes whole.
    QTest::newRow("more than a pipe takes at once") << QByteArray(3 * PIPE_BUF + 17, 'x');
}

void tst_ErrorOutput::writesWhatAPipeWithRoomTakes()
{
    QFETCH(QByteArray, bytes);
    int ends[2];
    QCOMPARE(::pipe2(ends, O_CLOEXEC), 0);
    qsizetype taken = 0;
    {
        const ErrorOutputOn output(ends[1]);
        taken = platform::WriteToErrorOutputNow(bytes);
    }
    ::close(ends[1]);
    QByteArray read;
    char buffer[4096];
    for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        read.append(buffer, got);
    ::close(ends[0]);
    QCOMPARE(taken, bytes.size());
    QCOMPARE(read, bytes);
}

void tst_ErrorOutput::writeNobodyTakes_data()
{
    QTest::addColumn<bool>("full");
    QTest::addColumn<qsizetype>("taken");
    // Nothing now; a reader may still come.
    QTest::newRow("a full pipe that nobody reads") << true << qsizetype(0);
    // Nothing ever: and no SIGPIPE, which would end the test.
    QTest::newRow("a broken pipe") << false << qsizetype(-1);
}

// Returns at once whatever the pipe's reader does.
void tst_ErrorOutput::writeNobodyTakes()
{
    QFETCH(bool, full);
    QFETCH(qsizetype, taken);
    const ErrorOutputNobodyTakes errors(full);
    QVERIFY(errors.writer() >= 0);
    qsizetype written = 0;
    {
        const ErrorOutputOn output(errors.writer());
        written = platform::WriteToErrorOutputNow("a warning nobody reads\n");
    }
    QCOMPARE(written, taken);
}

// Qt's own messages go to the error output too: a broken pipe there must not end the program with
// SIGPIPE, nor a full one that nobody reads hold it up. It writes them as it looks for its platform,
// before it loads it.
void tst_ErrorOutput::programWhoseErrorOutputNobodyTakes_data()
{
    QTest::addColumn<bool>("full");
    QTest::newRow("a broken pipe (POSIX)") << false;
    QTest::newRow("a full pipe that nobody reads (POSIX)") << true;
}

void tst_ErrorOutput::programWhoseErrorOutputNobodyTakes()
{
    QFETCH(bool, full);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));
    program.setProcessEnvironment(environment);
    const ErrorOutputNobodyTakes errors(full);
    QVERIFY(errors.writer() >= 0);
    const int errorOutput = errors.writer();
    program.setChildProcessModifier([errorOutput] { ::dup2(errorOutput, STDERR_FILENO); });
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/velmor-gui"), {});
    QVERIFY(program.waitForStarted());
    const auto stop = qScopeGuard([&] {
        program.kill();
        program.waitForFinished();
    });
    const auto platformLoaded = [&] {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libqoffscreen");
    };
    QTRY_VERIFY_WITH_TIMEOUT(program.state() == QProcess::NotRunning || platformLoaded(), 20000);
    QCOMPARE(program.state(), QProcess::Running);
}

QTEST_MAIN(tst_ErrorOutput)
#include "tst_error_output.moc"
