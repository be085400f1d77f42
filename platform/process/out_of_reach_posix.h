#pragma once

namespace platform {

// How a program this one starts is put out of reach of what is sent to this one's session and group: a
// session of its own (POSIX_SPAWN_SETSID) where this one has a controlling terminal, else a process group
// of its own (POSIX_SPAWN_SETPGROUP, with the group 0).
short OutOfReachFlag();

} // namespace platform
