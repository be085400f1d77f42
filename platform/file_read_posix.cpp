#include "platform/file_read.h"

#include "platform/file_read_failure.h"
#include "platform/regular_file.h"
#include "platform/system_error.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

using platform::CannotRead;

Failure CannotRead(const QString& path, int error)
{
    return CannotRead(path, SystemErrorText(error));
}

class Descriptor {
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

std::variant<QByteArray, Failure> ReadWholeFile(const QString& path, qint64 limit)
{
    const QByteArray native = QFile::encodeName(path);
    // A look before opening, so that no device is opened at all; the check after opening is the one
    // that holds, should the entry change in between.
    if (const QString refusal = WhyNotARegularFile(path); !refusal.isEmpty())
        return CannotRead(path, refusal);

    // Non-blocking, so that a FIFO put in its place cannot keep the open waiting for a writer.
    const Descriptor fd(::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0)
        return CannotRead(path, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return CannotRead(path, errno);
    if (!S_ISREG(st.st_mode))
        return CannotRead(path, QStringLiteral("It was replaced by something that is not a regular file."));
    if (qint64(st.st_size) > limit)
        return CannotRead(path, RefusalOfSize(qint64(st.st_size), limit));

    QByteArray bytes;
    bytes.reserve(qsizetype(st.st_size));
    char chunk[65536];
    // One byte beyond the limit tells a file that grew past it since fstat.
    for (;;) {
        const qint64 wanted = std::min<qint64>(qint64(sizeof chunk), limit + 1 - bytes.size());
        const ssize_t count = ::read(fd.get(), chunk, size_t(wanted));
        if (count == 0)
            break;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return CannotRead(path, errno);
        }
        bytes.append(chunk, qsizetype(count));
        if (bytes.size() > limit)
            return CannotRead(path, QStringLiteral("It grew beyond %1 bytes while it was read; larger files are not read.").arg(limit));
    }
    return bytes;
}

} // namespace platform
