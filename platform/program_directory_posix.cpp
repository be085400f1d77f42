#include "platform/program_directory.h"

#include "platform/files/native_name.h"
#include "platform/text/system_error.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QtGlobal>

#include <cerrno>
#include <cstdlib>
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

// The folder as realpath() resolves it; where it is not made yet, its parent so and its own name; as
// given where neither is there, or where what they resolve to is not UTF-8 text.
QString ResolvedWhereItExists(const QString& folder)
{
    const auto resolved = [](const QString& path) -> std::optional<QString> {
        char* real = ::realpath(QFile::encodeName(path).constData(), nullptr);
        if (!real)
            return std::nullopt;
        const NameText text = NameFromBytes(QByteArray(real));
        ::free(real);
        return text.exact ? std::optional(text.text) : std::nullopt;
    };
    if (const std::optional<QString> real = resolved(folder))
        return *real;
    const qsizetype slash = folder.lastIndexOf(u'/');
    if (const std::optional<QString> parent = resolved(folder.left(slash)); slash > 0 && parent)
        return (*parent == u"/" ? QString() : *parent) + folder.mid(slash);
    return folder;
}

// The link's bytes, or the error of reading it.
std::variant<QByteArray, int> ReadOwnExecutableLink()
{
    QByteArray path(256, Qt::Uninitialized);
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", path.data(), size_t(path.size()));
        if (length < 0)
            return errno;
        if (length < path.size()) {
            path.truncate(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

} // namespace

// Qt's applicationDirPath() is empty where the folder's name is not UTF-8; the link's bytes are the
// folder's own. Read once a run: the answer changes only when the folder is renamed or moved while the
// program runs, and whoever can do that can as well put other files under the old name, so following
// the move is no safer; the files beside the program are looked at anew at each use. An upgrade that
// replaces the executable keeps its folder (the link gains " (deleted)" after the name). The texts are
// made at each call, in the language of the moment.
std::variant<QString, Failure> ProgramDirectory()
{
    static const std::variant<QByteArray, int> link = ReadOwnExecutableLink();
    if (const int* error = std::get_if<int>(&link))
        return Failure {QCoreApplication::translate("Program", "The program's own folder cannot be found."),
                        QStringLiteral("/proc/self/exe: %1").arg(SystemErrorText(*error))};
    const QByteArray& path = std::get<QByteArray>(link);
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
        return ResolvedWhereItExists(*data + QStringLiteral("/velmor-gui"));
    if (const std::optional<QString> home = FullPathIn("HOME"))
        return ResolvedWhereItExists(*home + QStringLiteral("/.local/share/velmor-gui"));
    return {};
}

std::optional<UnusedDataHome> UnusedDataHomeVariable()
{
    const QByteArray bytes = qgetenv("XDG_DATA_HOME");
    if (bytes.isEmpty() || FullPathIn("XDG_DATA_HOME"))
        return std::nullopt;
    const bool utf8 = NameFromBytes(bytes).exact;
    return UnusedDataHome {bytes, utf8 ? UnusedDataHome::Why::NotFullPath : UnusedDataHome::Why::NotUtf8};
}

} // namespace platform
