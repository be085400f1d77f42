/*
 * Joins folder and name as text, without checking that the file exists.
 */
#include "platform/program_directory.h"

#include <QDir>

namespace platform {

QString ProgramFilePath(const QString& programDirectory, const QString& fileName)
{
    return programDirectory + QDir::separator() + fileName;
}

} // namespace platform
