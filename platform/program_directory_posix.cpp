#include "platform/program_directory.h"

#include "platform/files/native_name.h"
#include "platform/text/system_error.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cerrno>
#include <unistd.h>

namespace platform {

// Qt's applicationDirPath() is empty where the folder's name is not UTF-8; the link's bytes are the
// folder's own.
std::variant<QString, Failure> ProgramDirectory()
{
    QByteArray path(256, Qt::Uninitialized);
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", path.data(), size_t(path.size()));
        if (length < 0)
            return Failure {QCoreApplication::translate("Program", "The program's own folder cannot be found."),
                            QStringLiteral("/proc/self/exe: %1").arg(SystemErrorText(errno))};
        if (length < path.size()) {
            path.truncate(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return Failure {QCoreApplication::translate("Program", "The program's own folder cannot be found."),
                        QStringLiteral("/proc/self/exe: %1").arg(QString::fromLocal8Bit(path))};
    const NameText folder = NameFromBytes(slash > 0 ? path.left(slash) : QByteArray("/"));
    if (!folder.exact)
        return Failure {QCoreApplication::translate("Program", "The program's own folder cannot be used:\n%1")
                            .arg(folder.text),
                        QCoreApplication::translate("Program",
                                                    "Its name is not UTF-8 text, so the program cannot name the "
                                                    "files beside it, the tool and Credits.txt among them. Rename "
                                                    "the folder with a UTF-8 name, or move the program into "
                                                    "another folder.")};
    return folder.text;
}

} // namespace platform
