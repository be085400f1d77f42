/*
 * Finds which of descriptors 0 to 2 are closed, puts /dev/null there and reports them.
 */
#include "platform/standard_descriptors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

ClosedAtStart OpenClosedStandardDescriptors()
{
    ClosedAtStart closed;
    bool* const wasClosed[] {&closed.input, &closed.output, &closed.error};
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        *wasClosed[fd] = true;
        // Inherited by what the program starts, so not close-on-exec.
        const int opened = ::open("/dev/null", O_RDWR);
        // open gives the lowest free number: with 0 open and 1 closed it gives 1 itself, and
        // nothing is moved.
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
    return closed;
}

} // namespace platform
