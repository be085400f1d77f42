#include "platform/files/program_file.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

struct Descriptor {
    explicit Descriptor(int descriptor) : fd(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { ::close(fd); }
    const int fd;
};

FileBytes BytesOf(const std::shared_ptr<Descriptor>& file)
{
    return [file](qint64 offset, qint64 size) {
        QByteArray bytes(size, Qt::Uninitialized);
        qint64 count = 0;
        while (count < size) {
            // pread() takes its own offset and leaves the descriptor's position alone, so calls in
            // any order, or from copies of the function, do not disturb each other.
            const ssize_t answer = ::pread(file->fd, bytes.data() + count, size_t(size - count), off_t(offset + count));
            if (answer < 0 && errno == EINTR)
                continue;
            // An error ends the loop as the end of the file does: the bytes got so far are
            // returned.
            if (answer <= 0)
                break;
            count += answer;
        }
        bytes.truncate(count);
        return bytes;
    };
}

// What a link at path reads, as text; empty when nothing is there or it is no link.
QString LinkTarget(const QByteArray& path)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return {};
    QByteArray target(qMax<qint64>(st.st_size, 255) + 1, Qt::Uninitialized);
    const ssize_t length = ::readlink(path.constData(), target.data(), size_t(target.size()));
    if (length <= 0)
        return {};
    target.truncate(qMin<qsizetype>(length, target.size()));
    return QFile::decodeName(target);
}

} // namespace

ProgramFile LookAtProgramFile(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    ProgramFile file;
    struct stat st {};
    // Opened first, as one look at the file it is: without blocking on a FIFO, and never as the
    // controlling terminal. What cannot be opened is looked at by its name.
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd >= 0 && ::fstat(fd, &st) != 0) {
        ::close(fd);
        file.error = errno;
        return file;
    }
    if (fd < 0 && ::stat(native.constData(), &st) != 0) {
        file.error = errno;
        file.missing = file.error == ENOENT || file.error == ENOTDIR;
        if (file.missing)
            file.danglingLinkTarget = LinkTarget(native);
        file.missing = file.missing && file.danglingLinkTarget.isEmpty();
        return file;
    }
    if (S_ISREG(st.st_mode) && fd >= 0) {
        file.bytes = BytesOf(std::make_shared<Descriptor>(fd));
        return file;
    }
    if (fd >= 0)
        ::close(fd);
    // What exec says of a folder, a FIFO or a device; a regular file that cannot be read has no bytes.
    if (S_ISDIR(st.st_mode))
        file.error = EISDIR;
    else if (!S_ISREG(st.st_mode))
        file.error = EACCES;
    return file;
}

} // namespace platform
