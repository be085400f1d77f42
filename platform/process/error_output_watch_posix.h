#pragma once

#include <QByteArray>

#include <functional>

namespace platform {

// Who reads a started program's error output on once this program has gone: a copy of it made at the
// application's end, or a relay made at the start, which also outlives a kill. A relay costs a process
// for each start; a copy, one for all.
enum class ReadOnAfterwards { ByACopyAtTheEnd, ByARelayFromTheStart };

// The watch of a started program's error output, whose reading begins once begin is called.
struct ErrorOutputWatch {
    std::function<void()> begin;
    // The last bytes written so far, once what the pipe holds then has been read.
    std::function<QByteArray()> lastBytes;
};

// Reads fd, the read end of the pipe that a started program has as its error output, from the event
// loop from begin on, for as long as anyone writes to it, keeping only its last bytes; with passOn what
// it reads also goes on to the program's own error output, as fast as that takes it (the writers wait
// meanwhile, as they would on it). Once the program has gone, the pipe is read on as afterwards says
// (begun or not), so that no writer is ended by a broken pipe; a relay is started at once. Needs a
// running QCoreApplication.
ErrorOutputWatch WatchErrorOutput(int fd, bool passOn, ReadOnAfterwards afterwards);

} // namespace platform
