/*
 * Answers each question afresh from Qt or the system and keeps nothing between calls.
 */
#include "platform/process/terminal_facts.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

#include <cerrno>
#include <unistd.h>

namespace platform {

bool DisplayShowsTerminals()
{
    const QString platformName = QGuiApplication::platformName();
    // The prefix test also takes in variants such as "wayland-egl".
    return platformName == QLatin1String("xcb") || platformName.startsWith(QLatin1String("wayland"));
}

QString ResolvedPath(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

QString FindOnPath(const QString& name)
{
    return QStandardPaths::findExecutable(name);
}

int ExecuteError(const QString& path)
{
    // errno is read before the temporary encoded name is freed, which might change it.
    return ::access(QFile::encodeName(path).constData(), X_OK) == 0 ? 0 : errno;
}

} // namespace platform
