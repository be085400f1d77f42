#include "platform/process/out_of_reach_posix.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

namespace platform {
namespace {

// The program never makes a session of its own, so one that has no controlling terminal gets none later.
bool HasControllingTerminal()
{
    static bool none = false;
    if (none)
        return false;
    const int fd = ::open("/dev/tty", O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    none = fd < 0 && errno == ENXIO;
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

// A controlling terminal sends its hang-up and its Ctrl+C to its session, so a program started by one
// that has one leaves that session. Without one a process group of its own is enough to be out of reach
// of what is sent to the program's group, and it costs far less: a new session gets a scheduling group
// of its own, which costs about as much again as the whole start.
short OutOfReachFlag()
{
    return HasControllingTerminal() ? POSIX_SPAWN_SETSID : POSIX_SPAWN_SETPGROUP;
}

} // namespace platform
