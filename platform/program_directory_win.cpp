#include "platform/program_directory.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace platform {

// Qt takes the program's path from the system in UTF-16, so its folder is the folder's whole name.
std::variant<QString, Failure> ProgramDirectory()
{
    const QString folder = QCoreApplication::applicationDirPath();
    if (folder.isEmpty())
        return Failure {QCoreApplication::translate("Program", "The program's own folder cannot be found."),
                        QCoreApplication::translate("Program", "The system did not give the program's path.")};
    return QDir::toNativeSeparators(folder);
}

QString UserDataDirectory()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : QDir::toNativeSeparators(data + QStringLiteral("/velmor-gui"));
}

std::optional<UnusedDataHome> UnusedDataHomeVariable()
{
    return std::nullopt;
}

} // namespace platform
