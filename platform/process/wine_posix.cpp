#include "platform/process/wine_posix.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

// Debian's loaders, from the packages wine64 and wine32 (of architecture i386). The 64-bit one hands a
// 32-bit program to the 32-bit one; without it, it runs the program itself in a mode that fails, and still
// ends with exit status 0.
const QString DebianLoader64 = QStringLiteral("/usr/lib/wine/wine64");
const QString DebianLoader32 = QStringLiteral("/usr/lib/wine/wine");

bool IsExecutableFile(const QString& path)
{
    const QFileInfo file(path);
    return file.isFile() && file.isExecutable();
}

QString WineCommand()
{
    // The tool itself is never looked for on PATH; wine is a program of the user's system.
    return QStandardPaths::findExecutable(QStringLiteral("wine"));
}

} // namespace

QString FindWine()
{
    if (QString wine = WineCommand(); !wine.isEmpty())
        return wine;
    for (const QString& loader : {DebianLoader64, DebianLoader32})
        if (IsExecutableFile(loader))
            return loader;
    return {};
}

WineLoaders FindWineLoaders()
{
    WineLoaders wine;
#ifdef Q_PROCESSOR_ARM_64
    wine.computer = WindowsMachine::Arm64;
#endif
    wine.loader64 = IsExecutableFile(DebianLoader64);
    wine.loader32 = wine.computer == WindowsMachine::X86_64 && IsExecutableFile(DebianLoader32);
    // Debian's "wine" command is a script that runs one of the loaders above. A wine of another make keeps
    // its loaders elsewhere, under names of its own; it is trusted to run both kinds.
    if (!wine.loader64 && !wine.loader32 && !WineCommand().isEmpty())
        wine.loader64 = wine.loader32 = true;
    return wine;
}

WindowsFile ReadWindowsFile(const QByteArray& nativePath)
{
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return {};
    const WindowsFile file = ClassifyWindowsFile([fd](qint64 offset, qint64 size) {
        QByteArray bytes(size, Qt::Uninitialized);
        qint64 count = 0;
        while (count < size) {
            const ssize_t answer = ::pread(fd, bytes.data() + count, size_t(size - count), off_t(offset + count));
            if (answer < 0 && errno == EINTR)
                continue;
            if (answer <= 0)
                break;
            count += answer;
        }
        bytes.truncate(count);
        return bytes;
    });
    ::close(fd);
    return file;
}

} // namespace platform
