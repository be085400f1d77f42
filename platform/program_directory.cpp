#include "platform/program_directory.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

QString ProgramDirectory()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

QString ProgramFilePath(const QString& programDirectory, const QString& fileName)
{
    return programDirectory + QDir::separator() + fileName;
}

} // namespace platform
