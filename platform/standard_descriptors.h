#pragma once

namespace platform {

// Which of the standard input, output and error the program was started without.
struct ClosedAtStart {
    bool input = false;
    bool output = false;
    bool error = false;
};

// Opens the null device on each of the standard input, output and error that the program was started
// without, so that the first files it opens, and the programs it starts inherit, cannot take their
// places; which those were. Called first in main(), before anything opens a file.
ClosedAtStart OpenClosedStandardDescriptors();

} // namespace platform
