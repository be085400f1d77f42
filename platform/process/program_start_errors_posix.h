#pragma once

#include <QByteArray>

#include <functional>

namespace platform {

// Reads fd, the read end of the pipe that a started program has as its error output, from the event
// loop for as long as anyone writes to it, keeping only its last bytes; with passOn what it reads also
// goes on to the program's own error output, as fast as that takes it (the writers wait meanwhile, as
// they would on it). Gives what answers the last bytes written so far, once it has read what the pipe
// holds then. What is still open when the application ends is read on by a process of its own, so that
// no writer is ended by a broken pipe. Needs a running QCoreApplication.
std::function<QByteArray()> WatchErrorOutput(int fd, bool passOn);

} // namespace platform
