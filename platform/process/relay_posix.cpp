/*
 * Drains a set of pipes and copies the chosen ones to the error output, ending the process by
 * _exit instead of returning. Run may first wait on the lifeline, then writes the leading bytes,
 * then polls until the count of open pipes is zero. Close keeps that count, and one writing flag,
 * passed to each WriteAll call, stays false after the first failure.
 */
#include "platform/process/relay_posix.h"

#include <cerrno>
#include <unistd.h>

namespace platform::relay {
namespace {

// After a failed write nothing more is written; the pipes are still read, so that no writer waits.
void WriteAll(const char* data, std::size_t size, bool& writing)
{
    while (writing && size > 0) {
        const ssize_t written = ::write(STDERR_FILENO, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            writing = false;
            return;
        }
        // A write may take only part: of 4096 bytes with 1000 taken, the next round offers the
        // remaining 3096.
        data += written;
        size -= std::size_t(written);
    }
}

void Close(pollfd& end, std::size_t& open)
{
    ::close(end.fd);
    // poll skips a negative descriptor and sets its revents to 0, so the entry can stay and index
    // i still matches passOn[i].
    end.fd = -1;
    --open;
}

} // namespace

void Run(pollfd* ends, const char* passOn, std::size_t count, bool lifeline, const char* first, std::size_t firstSize)
{
    char buffer[4096];
    std::size_t open = 0;
    for (std::size_t i = 0; i < count; ++i)
        open += ends[i].fd >= 0 ? 1 : 0;
    if (lifeline) {
        // The pipes are only watched for their hang-up here, which poll reports without being asked.
        for (std::size_t i = 0; i < count; ++i)
            ends[i].events = 0;
        pollfd& life = ends[count];
        life.events = POLLIN;
        while (true) {
            const int ready = ::poll(ends, count + 1, -1);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready < 0)
                ::_exit(0);
            for (std::size_t i = 0; i < count; ++i)
                if (ends[i].fd >= 0 && (ends[i].revents & (POLLHUP | POLLERR | POLLNVAL)))
                    Close(ends[i], open);
            if (open == 0)
                ::_exit(0);
            if (life.revents != 0 && ::read(life.fd, buffer, sizeof buffer) <= 0)
                break;
        }
        ::close(life.fd);
        // Without POLLIN, poll would not report waiting data, and a writer facing a full pipe
        // would block.
        for (std::size_t i = 0; i < count; ++i)
            ends[i].events = POLLIN;
    }
    bool writing = true;
    WriteAll(first, firstSize, writing);
    while (open > 0) {
        if (::poll(ends, count, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (ends[i].fd < 0 || ends[i].revents == 0)
                continue;
            // One read a round is enough: a pipe hung up with 5000 bytes left gives 4096, then
            // 904, and the read of 0 after them closes it.
            const ssize_t read = ::read(ends[i].fd, buffer, sizeof buffer);
            // EAGAIN: the program left the descriptor non-blocking.
            if (read < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (read <= 0)
                Close(ends[i], open);
            else if (passOn[i])
                WriteAll(buffer, std::size_t(read), writing);
        }
    }
    ::_exit(0);
}

} // namespace platform::relay
