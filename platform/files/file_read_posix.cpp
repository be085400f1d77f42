#include "platform/files/file_read.h"

#include "platform/files/entry_facts_posix.h"
#include "platform/files/file_read_shared.h"
#include "platform/files/regular_file.h"
#include "platform/text/system_error.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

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
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// The file at path opened for reading, once it is known to be a regular file, with its size then.
struct OpenedFile {
    int fd;
    qint64 size;
};

// The file at path, already looked at and found regular, opened for reading.
std::variant<OpenedFile, Failure> OpenLookedAtFile(const QString& path)
{
    // Non-blocking, so that a FIFO put in its place cannot keep the open waiting for a writer.
    Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0)
        return CannotRead(path, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return CannotRead(path, errno);
    if (!S_ISREG(st.st_mode))
        return CannotRead(path,
                          QCoreApplication::translate("Files", "It was replaced by something that is not a regular file."));
    return OpenedFile {fd.release(), qint64(st.st_size)};
}

std::variant<OpenedFile, Failure> OpenRegularFile(const QString& path)
{
    // A look before opening, so that no device is opened at all; the check after opening is the one
    // that holds, should the entry change in between.
    if (const QString refusal = WhyNotARegularFile(path); !refusal.isEmpty())
        return CannotRead(path, refusal);
    return OpenLookedAtFile(path);
}

ReadChunk ReaderOf(int fd)
{
    return [fd](char* buffer, qint64 size) -> std::variant<qint64, QString> {
        ssize_t count = 0;
        do
            count = ::read(fd, buffer, size_t(size));
        while (count < 0 && errno == EINTR);
        if (count < 0)
            return SystemErrorText(errno);
        return qint64(count);
    };
}

std::variant<QByteArray, Failure> ReadStartOf(const QString& path, qint64 count,
                                              const std::variant<OpenedFile, Failure>& opened)
{
    if (const auto* failure = std::get_if<Failure>(&opened))
        return *failure;
    const Descriptor fd(std::get<OpenedFile>(opened).fd);
    return ReadStart(path, count, ReaderOf(fd.get()));
}

} // namespace

std::variant<QByteArray, Failure> ReadWholeFile(const QString& path, qint64 limit)
{
    const auto opened = OpenRegularFile(path);
    if (const auto* failure = std::get_if<Failure>(&opened))
        return *failure;
    const OpenedFile file = std::get<OpenedFile>(opened);
    const Descriptor fd(file.fd);
    if (file.size > limit)
        return CannotRead(path, RefusalOfSize(file.size, limit));
    return ReadToEnd(path, file.size, limit, ReaderOf(fd.get()));
}

std::variant<QByteArray, Failure> ReadFileStart(const QString& path, qint64 count)
{
    return ReadStartOf(path, count, OpenRegularFile(path));
}

FileStartLook LookAtFileStart(const QString& path, qint64 count)
{
    // One stat for the refusal, the identity and the look before opening.
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        // Said as the system says it; an entry that is a regular file by now is read as any other.
        if (QString why = WhyNotARegularFile(path); !why.isEmpty())
            return {why, std::nullopt, Failure {}, {}};
        return {{}, IdentityOf(path), ReadFileStart(path, count), SystemFileQuery().Examine(path)};
    }
    return {{}, FileIdentity {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size)},
            ReadStartOf(path, count, OpenLookedAtFile(path)), FactsOfEntry(native, st)};
}

} // namespace platform
