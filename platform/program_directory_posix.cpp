#include "platform/program_directory.h"

#include "platform/files/native_name.h"
#include "platform/text/system_error.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QtGlobal>

#include <cerrno>
#include <optional>
#include <unistd.h>

namespace platform {
namespace {

// A full path from an environment variable, without closing slashes; none where it is unset, relative,
// or not UTF-8 text that names it. The root is the empty text, so that what is joined to it starts at /.
std::optional<QString> FullPathIn(const char* variable)
{
    const NameText path = NameFromBytes(qgetenv(variable));
    if (!path.exact || !path.text.startsWith(u'/'))
        return std::nullopt;
    QString folder = path.text;
    while (folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

} // namespace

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

// The XDG base directory rules, which have a relative XDG_DATA_HOME ignored; QStandardPaths (Qt 6.4)
// would take it, relative to whatever the working folder is.
QString UserDataDirectory()
{
    if (const std::optional<QString> data = FullPathIn("XDG_DATA_HOME"))
        return *data + QStringLiteral("/velmor-gui");
    if (const std::optional<QString> home = FullPathIn("HOME"))
        return *home + QStringLiteral("/.local/share/velmor-gui");
    return {};
}

} // namespace platform
