#include "platform/files/short_path.h"

#include "platform/text/system_error.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// The answer is a few lines: what comes after this much is no part of it, and is read only to be dropped.
constexpr qsizetype KeptAnswerBytes = 64 * 1024;

// Wine's server for a prefix listens in a folder named by the prefix's device and inode.
bool WineServerRunsFor(const QString& prefix)
{
    struct stat folder {};
    if (prefix.isEmpty() || ::stat(QFile::encodeName(prefix).constData(), &folder) != 0)
        return false;
    const QString socket = QStringLiteral("/tmp/.wine-%1/server-%2-%3/socket")
                               .arg(::getuid())
                               .arg(quint64(folder.st_dev), 0, 16)
                               .arg(quint64(folder.st_ino), 0, 16);
    struct stat entry {};
    return ::lstat(QFile::encodeName(socket).constData(), &entry) == 0 && S_ISSOCK(entry.st_mode);
}

// One run of the helper through wine on a path, in a process group of its own so that what wine starts for
// it can be ended with it; waited for, or watched from the event loop.
struct HelperRun {
    HelperRun(const QString& wineProgram, const QString& helperProgram, const QStringList& environment)
        : wine(wineProgram), helper(helperProgram), variables(QProcessEnvironment::systemEnvironment())
    {
        for (const QString& entry : environment)
            variables.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
        process.setProcessEnvironment(variables);
        process.setStandardInputFile(QProcess::nullDevice());
        // What wine itself says on its way is no answer.
        process.setStandardErrorFile(QProcess::nullDevice());
        process.setChildProcessModifier([] { ::setpgid(0, 0); });
    }

    void start(const QString& windowsPath)
    {
        serverRanBefore = WineServerRunsFor(variables.value(QStringLiteral("WINEPREFIX")));
        process.start(wine, {helper, windowsPath});
    }

    void keepOutput()
    {
        const QByteArray read = process.readAllStandardOutput();
        output += read.first(std::min(read.size(), KeptAnswerBytes - output.size()));
    }

    // What wine started for a helper that does not answer is ended with it: its process group, and the
    // server for the prefix where this run started it (one that ran before serves others too).
    void end()
    {
        if (const qint64 group = process.processId(); group > 0)
            ::kill(-pid_t(group), SIGKILL);
        process.waitForFinished();
        const QString server = QFileInfo(wine).dir().filePath(QStringLiteral("wineserver"));
        if (serverRanBefore || !QFileInfo(server).isExecutable())
            return;
        QProcess ending;
        ending.setProcessEnvironment(variables);
        ending.setStandardOutputFile(QProcess::nullDevice());
        ending.setStandardErrorFile(QProcess::nullDevice());
        ending.start(server, {QStringLiteral("-k")});
        // A server that does not answer either holds up no end of the program.
        if (!ending.waitForFinished(2000))
            ending.kill();
        ending.waitForFinished();
    }

    // The short form, "same" or "other", the Unix path it opens, "kept" or "changed", and the path
    // through the code page with best fit; or why there is none. Once the helper has ended.
    ShortPath answer()
    {
        keepOutput();
        const QList<QByteArray> lines = output.replace('\r', "").split('\n');
        if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 && lines.size() >= 2
            && (lines[1] == "same" || lines[1] == "other")) {
            ShortPath answer {QString::fromUtf8(lines[0]), lines[1] == "same", {},
                              QFile::decodeName(lines.value(2)), {}, {}};
            if (lines.value(3) == "kept" || lines.value(3) == "changed")
                answer.longFormKept = lines[3] == "kept";
            // The last line ends with its line end too.
            if (lines.size() >= 6)
                answer.bestFitForm = QString::fromUtf8(lines[4]);
            return answer;
        }
        const QString said = QString::fromUtf8(lines.value(0)).trimmed();
        if (!said.isEmpty() && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 1)
            return Unanswered(said);
        return Unanswered(QCoreApplication::translate("Files", "%1 ended without an answer (exit status %2).")
                              .arg(QFileInfo(helper).fileName())
                              .arg(process.exitCode()));
    }

    QString wine;
    QString helper;
    QProcessEnvironment variables;
    QProcess process;
    bool serverRanBefore = false;
    QByteArray output;
};

ShortPath NoAnswerWithin(std::chrono::seconds bound)
{
    return Unanswered(QCoreApplication::translate("Files", "wine gave no answer within %1 seconds.").arg(bound.count()));
}

ShortPath MissingHelper(const QString& helper)
{
    return Unanswered(helper + QStringLiteral(": ") + SystemErrorText(ENOENT));
}

// The run watched from the event loop of the window's thread: its signals come there, and nothing waits,
// so no thread of its own is needed, and the tools that the window starts meanwhile and their reaper
// (which waits for its own children by their ids) do not meet it.
class HelperAsking final : public ShortPathAsking {
public:
    HelperAsking(const ShortPathQuestion& question, std::function<void(const ShortPath&)> answered,
                 std::chrono::seconds bound)
        : m_run(question.wine, question.helper, question.environment), m_answered(std::move(answered))
    {
        if (!QFileInfo(question.helper).isFile()) {
            answer(MissingHelper(question.helper));
            return;
        }
        QObject::connect(&m_run.process, &QProcess::readyReadStandardOutput, &m_context, [this] { m_run.keepOutput(); });
        QObject::connect(&m_run.process, &QProcess::finished, &m_context, [this] { answer(m_run.answer()); });
        QObject::connect(&m_run.process, &QProcess::errorOccurred, &m_context, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                answer(Unanswered(m_run.wine + QStringLiteral(": ") + m_run.process.errorString()));
        });
        m_bound.setSingleShot(true);
        QObject::connect(&m_bound, &QTimer::timeout, &m_context, [this, bound] {
            // Its end is no answer.
            QObject::disconnect(&m_run.process, nullptr, &m_context, nullptr);
            m_run.end();
            answer(NoAnswerWithin(bound));
        });
        m_bound.start(bound);
        m_run.start(question.windowsPath);
    }

    ~HelperAsking() override
    {
        QObject::disconnect(&m_run.process, nullptr, &m_context, nullptr);
        if (!m_given && m_run.process.state() != QProcess::NotRunning)
            m_run.end();
    }

private:
    // Given from the event loop once the process's own signal has returned, and by a copy of the taker,
    // so that the taker may end this run meanwhile.
    void answer(const ShortPath& answer)
    {
        if (m_given)
            return;
        m_given = true;
        m_bound.stop();
        QTimer::singleShot(0, &m_context, [answered = m_answered, answer] { answered(answer); });
    }

    HelperRun m_run;
    std::function<void(const ShortPath&)> m_answered;
    QTimer m_bound;
    QObject m_context;
    bool m_given = false;
};

} // namespace

ShortPath ShortPathOf(const QString&)
{
    return Unanswered(QCoreApplication::translate("Files", "Only Windows and wine give short names."));
}

ShortPath ShortPathUnderWine(const QString& wine, const QString& helper, const QStringList& environment,
                             const QString& windowsPath, std::chrono::seconds bound)
{
    if (!QFileInfo(helper).isFile())
        return MissingHelper(helper);
    HelperRun run(wine, helper, environment);
    run.start(windowsPath);
    if (!run.process.waitForStarted(int(bound.count()) * 1000))
        return Unanswered(wine + QStringLiteral(": ") + run.process.errorString());
    const QDeadlineTimer deadline(bound);
    while (run.process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        // Without more to read (its output closed) it is only waited for.
        if (!run.process.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 0))))
            run.process.waitForFinished(int(std::max<qint64>(deadline.remainingTime(), 0)));
        run.keepOutput();
    }
    if (run.process.state() != QProcess::NotRunning) {
        run.end();
        return NoAnswerWithin(bound);
    }
    return run.answer();
}

std::unique_ptr<ShortPathAsking> AskShortPathUnderWine(const ShortPathQuestion& question,
                                                       std::function<void(const ShortPath&)> answered,
                                                       std::chrono::seconds bound)
{
    return std::make_unique<HelperAsking>(question, std::move(answered), bound);
}

} // namespace platform
