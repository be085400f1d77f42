/*
 * Words the read failures and runs the read loops, while the caller's ReadChunk makes the system
 * call. Both loops go on after a short read, stop at a count of 0, and turn the reader's error
 * text into a Failure, dropping the bytes read so far. The file must already be open, with its
 * position where reading is to begin.
 */
#include "platform/files/file_read_shared.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace platform {

Failure CannotRead(const QString& path, const QString& reason)
{
    return {QCoreApplication::translate("Files", "The file cannot be read:\n%1").arg(QDir::toNativeSeparators(path)),
            reason};
}

QString RefusalOfSize(qint64 size, qint64 limit)
{
    return QCoreApplication::translate("Files", "It holds %1 bytes; files of more than %2 bytes are not read.")
        .arg(QString::number(size), QString::number(limit));
}

std::variant<QByteArray, Failure> ReadToEnd(const QString& path, qint64 expectedSize, qint64 limit,
                                            const ReadChunk& read)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(std::min(expectedSize, limit)));
    char chunk[65536];
    // One byte beyond the limit tells a file that grew past it since its size was taken.
    for (;;) {
        // bytes.size() is at most limit here, so wanted is at least 1 and a count of 0 can only
        // mean the end. With a limit of 100000 the first request is for 65536 bytes and, if that
        // is filled, the next for 34465.
        const qint64 wanted = std::min<qint64>(qint64(sizeof chunk), limit + 1 - bytes.size());
        const std::variant<qint64, QString> count = read(chunk, wanted);
        if (const auto* failure = std::get_if<QString>(&count))
            return CannotRead(path, *failure);
        if (std::get<qint64>(count) == 0)
            break;
        bytes.append(chunk, qsizetype(std::get<qint64>(count)));
        if (bytes.size() > limit)
            return CannotRead(path, QCoreApplication::translate("Files", "It grew beyond %1 bytes while it was read; "
                                                                         "larger files are not read.")
                                        .arg(limit));
    }
    return bytes;
}

std::variant<QByteArray, Failure> ReadStart(const QString& path, qint64 count, const ReadChunk& read)
{
    // Left uninitialized because the reads overwrite it; truncate() below cuts off what a shorter
    // file never filled.
    QByteArray bytes(qsizetype(count), Qt::Uninitialized);
    qint64 got = 0;
    while (got < count) {
        const std::variant<qint64, QString> chunk = read(bytes.data() + got, count - got);
        if (const auto* failure = std::get_if<QString>(&chunk))
            return CannotRead(path, *failure);
        if (std::get<qint64>(chunk) == 0)
            break;
        got += std::get<qint64>(chunk);
    }
    bytes.truncate(qsizetype(got));
    return bytes;
}

} // namespace platform
