#include "platform/file_read.h"

#include "platform/system_error.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

Failure CannotRead(const QString& path, int error)
{
    return {QStringLiteral("The file cannot be read:\n%1").arg(QDir::toNativeSeparators(path)), SystemErrorText(error)};
}

} // namespace

std::variant<QByteArray, Failure> ReadWholeFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return CannotRead(path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        const int error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        return CannotRead(path, error);
    }

    QByteArray bytes;
    if (st.st_size > 0)
        bytes.reserve(qsizetype(st.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count == 0)
            break;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            return CannotRead(path, error);
        }
        bytes.append(chunk, qsizetype(count));
    }
    ::close(fd);
    return bytes;
}

} // namespace platform
