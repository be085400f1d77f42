#pragma once

#include <sys/types.h>

#include <functional>

namespace platform {

// Collects the child's exit status from the event loop once it has ended, so that it leaves no zombie
// and nobody waits for it, and hands the status (as waitpid gives it) to ended, if given. Needs a
// running QCoreApplication.
void ReapWhenEnded(pid_t child, std::function<void(int status)> ended = {});

} // namespace platform
