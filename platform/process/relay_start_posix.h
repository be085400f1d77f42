#pragma once

#include <QByteArray>

#include <sys/types.h>

#include <vector>

namespace platform {

// What a relay reads on: the read ends of pipes, each passed on to the error output or not; with a
// lifeline (its read end) only once the program has ended; first, the bytes that were still to go on.
struct RelayWork {
    int lifeline = -1;
    std::vector<int> pipes;
    std::vector<char> passOn;
    QByteArray first;
};

// Starts a relay on work, in a session of its own, with the default signals but SIGPIPE ignored, an empty
// signal mask, and nothing open but those descriptors and the error output: velmor-relay beside the
// program, else a forked copy of this one. Its process id, or -1 where neither could be started.
pid_t StartRelayProcess(const RelayWork& work);

} // namespace platform
