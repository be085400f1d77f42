/*
 * Prepares wine in a fixed order: find the program, make the prefix if it has no dosdevices
 * folder, start the persistent server, then translate the record's path through the prefix's
 * drives. A step that fails leaves its reason in failure. The commands go through run(), which
 * hands them m_environment, so the prefix has to be in there before the first call.
 */
#include "x_wine.h"

#include "launch/wine_loaders.h"
#include "launch/wine_path.h"
#include "platform/process/wine_facts.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

BenchWine::BenchWine(const QString& prefix, const QProcessEnvironment& environment, const QString& record)
    : m_environment(environment)
{
    const QString wine = launch::WineProgram(platform::FindWineInstallation());
    if (wine.isEmpty()) {
        failure = QStringLiteral("wine is not installed (apt-get install wine64)");
        return;
    }
    // wineserver is a shell script, which needs the system's PATH.
    m_environment.insert(QStringLiteral("PATH"), QProcessEnvironment::systemEnvironment().value(QStringLiteral("PATH")));
    m_environment.insert(QStringLiteral("WINEPREFIX"), prefix);
    m_environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    // Links are resolved first, because wineserver is looked for beside the real wine program and
    // not beside a link to it.
    const QString server = QFileInfo(QFileInfo(wine).canonicalFilePath()).dir().filePath(QStringLiteral("wineserver"));
    if (!QFileInfo(prefix + QStringLiteral("/dosdevices")).isDir()
        && !run(wine, {QStringLiteral("wineboot"), QStringLiteral("--init")}, 300)) {
        failure = QStringLiteral("wineboot could not make the prefix ") + prefix;
        return;
    }
    if (!run(server, {QStringLiteral("-p")}, 60)) {
        failure = QStringLiteral("the wine server could not start: ") + server;
        return;
    }
    // Set only after the start succeeded; while it is empty the destructor sends no -k.
    m_server = server;
    // The drives are read last, since a new prefix has none before wineboot has run.
    const auto form = launch::WinePath(record, launch::WineDrivesOf(platform::ReadDosDevices(prefix)));
    if (const auto* path = std::get_if<QString>(&form))
        windowsRecord = *path;
    else
        failure = QStringLiteral("the record has no path under wine: ") + record;
}

BenchWine::~BenchWine()
{
    if (!m_server.isEmpty())
        run(m_server, {QStringLiteral("-k")}, 60);
}

bool BenchWine::run(const QString& program, const QStringList& arguments, int seconds)
{
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    // Also false when the program could not be started, so a missing one counts as a failure.
    if (!process.waitForFinished(seconds * 1000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
