#pragma once

// The relay: a process that reads started programs' error output on once this program has gone, so that
// none of them is ended by a broken pipe. velmor-relay beside the program is one; where it cannot be
// started, a forked copy of the program is. No Qt here: velmor-relay is a small program of its own.

#include <cstddef>

#include <poll.h>

namespace platform::relay {

inline constexpr char ProgramName[] = "velmor-relay";

// Its words, [--lifeline] [--first] (on|off)..., and its descriptors from FirstDescriptor on, in this
// order: with --lifeline the read end of a pipe whose write end only the program holds, so that its
// hang-up is the program's end; with --first a file whose bytes go to the error output before anything
// else; then one pipe for each "on" (what it reads goes on to the error output) or "off" (read, dropped).
inline constexpr int FirstDescriptor = 3;
inline constexpr char LifelineWord[] = "--lifeline";
inline constexpr char FirstWord[] = "--first";
inline constexpr char PassOnWord[] = "on";
inline constexpr char DropWord[] = "off";

// With a lifeline, waits for the program's end, leaving a pipe whose writers are gone before it to the
// program, which reads the rest then, and ends at once when no pipe is left; then writes first to the
// error output, and reads the pipes until no writer is left. ends holds the pipes and, after them, the
// lifeline where there is one. Only calls that are safe in a forked copy of a program.
[[noreturn]] void Run(pollfd* ends, const char* passOn, std::size_t count, bool lifeline, const char* first,
                      std::size_t firstSize);

} // namespace platform::relay
