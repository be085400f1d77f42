#pragma once

namespace platform {

// Ends the program at once: the event loop stops and every window goes without its closing events.
void EndProgram();

} // namespace platform
