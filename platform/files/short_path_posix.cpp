#include "platform/files/short_path.h"

#include "platform/text/system_error.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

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

// What wine started for a helper that does not answer is ended with it: its process group, and the
// server for the prefix where this run started it (one that ran before serves others too).
void EndHelperRun(QProcess& helperRun, const QString& wine, const QProcessEnvironment& variables,
                  bool serverRanBefore)
{
    if (const qint64 group = helperRun.processId(); group > 0)
        ::kill(-pid_t(group), SIGKILL);
    helperRun.waitForFinished();
    const QString server = QFileInfo(wine).dir().filePath(QStringLiteral("wineserver"));
    if (serverRanBefore || !QFileInfo(server).isExecutable())
        return;
    QProcess ending;
    ending.setProcessEnvironment(variables);
    ending.setStandardOutputFile(QProcess::nullDevice());
    ending.setStandardErrorFile(QProcess::nullDevice());
    ending.start(server, {QStringLiteral("-k")});
    ending.waitForFinished();
}

} // namespace

ShortPath ShortPathOf(const QString&)
{
    return Unanswered(QCoreApplication::translate("Files", "Only Windows and wine give short names."));
}

ShortPath ShortPathUnderWine(const QString& wine, const QString& helper, const QStringList& environment,
                             const QString& windowsPath, std::chrono::seconds bound)
{
    if (!QFileInfo(helper).isFile())
        return Unanswered(helper + QStringLiteral(": ") + SystemErrorText(ENOENT));
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : environment)
        variables.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    QProcess helperRun;
    helperRun.setProcessEnvironment(variables);
    helperRun.setStandardInputFile(QProcess::nullDevice());
    // What wine itself says on its way is no answer.
    helperRun.setStandardErrorFile(QProcess::nullDevice());
    // A group of its own, so that what wine starts for it can be ended with it.
    helperRun.setChildProcessModifier([] { ::setpgid(0, 0); });
    const bool serverRanBefore = WineServerRunsFor(variables.value(QStringLiteral("WINEPREFIX")));
    helperRun.start(wine, {helper, windowsPath});
    if (!helperRun.waitForStarted(int(bound.count()) * 1000))
        return Unanswered(wine + QStringLiteral(": ") + helperRun.errorString());
    QByteArray output;
    const QDeadlineTimer deadline(bound);
    while (helperRun.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        // Without more to read (its output closed) it is only waited for.
        if (!helperRun.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 0))))
            helperRun.waitForFinished(int(std::max<qint64>(deadline.remainingTime(), 0)));
        const QByteArray read = helperRun.readAllStandardOutput();
        output += read.first(std::min(read.size(), KeptAnswerBytes - output.size()));
    }
    if (helperRun.state() != QProcess::NotRunning) {
        EndHelperRun(helperRun, wine, variables, serverRanBefore);
        return Unanswered(QCoreApplication::translate("Files", "wine gave no answer within %1 seconds.")
                              .arg(bound.count()));
    }
    const QByteArray rest = helperRun.readAllStandardOutput();
    output += rest.first(std::min(rest.size(), KeptAnswerBytes - output.size()));
    // The short form, "same" or "other", the Unix path it opens, "kept" or "changed", and the path through
    // the code page with best fit; or why there is none.
    const QList<QByteArray> lines = output.replace('\r', "").split('\n');
    if (helperRun.exitStatus() == QProcess::NormalExit && helperRun.exitCode() == 0 && lines.size() >= 2
        && (lines[1] == "same" || lines[1] == "other")) {
        ShortPath answer {QString::fromUtf8(lines[0]), lines[1] == "same", {}, QFile::decodeName(lines.value(2)),
                          {}};
        if (lines.value(3) == "kept" || lines.value(3) == "changed")
            answer.longFormKept = lines[3] == "kept";
        // The last line ends with its line end too.
        if (lines.size() >= 6)
            answer.bestFitForm = QString::fromUtf8(lines[4]);
        return answer;
    }
    const QString said = QString::fromUtf8(lines.value(0)).trimmed();
    if (!said.isEmpty() && helperRun.exitStatus() == QProcess::NormalExit && helperRun.exitCode() == 1)
        return Unanswered(said);
    return Unanswered(QCoreApplication::translate("Files", "%1 ended without an answer (exit status %2).")
                .arg(QFileInfo(helper).fileName())
                .arg(helperRun.exitCode()));
}

} // namespace platform
