#pragma once

namespace platform {

// Opens the null device on each of the standard input, output and error that the program was started
// without, so that the first files it opens, and the programs it starts inherit, cannot take their
// places. Called first in main(), before anything opens a file.
void OpenClosedStandardDescriptors();

} // namespace platform
