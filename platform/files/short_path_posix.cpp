#include "platform/files/short_path.h"

#include "platform/text/system_error.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>

namespace platform {
namespace {

// A wine that makes its prefix first takes long; one that is already running answers in a tenth of that.
constexpr int AnswerSeconds = 60;

} // namespace

ShortPath ShortPathOf(const QString&)
{
    return Unanswered(QCoreApplication::translate("Files", "Only Windows and wine give short names."));
}

ShortPath ShortPathUnderWine(const QString& wine, const QString& helper, const QStringList& environment,
                             const QString& windowsPath)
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
    helperRun.start(wine, {helper, windowsPath});
    if (!helperRun.waitForFinished(AnswerSeconds * 1000)) {
        const bool started = helperRun.state() != QProcess::NotRunning;
        helperRun.kill();
        helperRun.waitForFinished();
        if (!started)
            return Unanswered(wine + QStringLiteral(": ") + helperRun.errorString());
        return Unanswered(
            QCoreApplication::translate("Files", "wine gave no answer within %1 seconds.").arg(AnswerSeconds));
    }
    // The short form, "same" or "other", the Unix path it opens, "kept" or "changed", and the path through
    // the code page with best fit; or why there is none.
    const QList<QByteArray> lines = helperRun.readAllStandardOutput().replace('\r', "").split('\n');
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
