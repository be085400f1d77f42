#pragma once

#include <sys/types.h>

namespace platform {

// Collects the child's exit status from the event loop once it has ended, so that it leaves no zombie
// and nobody waits for it. Needs a running QCoreApplication.
void ReapWhenEnded(pid_t child);

} // namespace platform
