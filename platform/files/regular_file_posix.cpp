/*
 * Turns the result of one stat() into the reason a path is not a regular file, in the system's
 * words for a failed lookup or a folder and in translated words for the other kinds.
 */
#include "platform/files/regular_file.h"

#include "platform/text/system_error.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace platform {

QString WhyNotARegularFile(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return SystemErrorText(errno);
    // The readers test the answer with isEmpty(), so this is the one branch that may return an
    // empty text.
    if (S_ISREG(st.st_mode))
        return {};
    if (S_ISDIR(st.st_mode))
        return SystemErrorText(EISDIR);
    if (S_ISFIFO(st.st_mode))
        return QCoreApplication::translate("Files", "It is a named pipe (FIFO), not a regular file.");
    if (S_ISCHR(st.st_mode))
        return QCoreApplication::translate("Files", "It is a character device, not a regular file.");
    if (S_ISBLK(st.st_mode))
        return QCoreApplication::translate("Files", "It is a block device, not a regular file.");
    if (S_ISSOCK(st.st_mode))
        return QCoreApplication::translate("Files", "It is a socket, not a regular file.");
    return QCoreApplication::translate("Files", "It is not a regular file.");
}

} // namespace platform
