#pragma once

#include <QByteArrayView>

namespace platform {

// Writes to a pipe that nobody reads any more answer with an error instead of ending the program (POSIX;
// the programs it starts get the default back, but for a terminal whose error output only it reads).
// Called first in main().
void IgnoreBrokenPipes();

// Qt's own messages (its warnings) are written as WriteToErrorOutputNow writes, never waiting for a
// reader (POSIX; on Windows they keep Qt's way, the debugger's output). Called first in main().
void WriteQtMessagesWithoutWaiting();

// Writes what the program's error output takes of bytes at once, never waiting for whoever reads it and
// never ending the program when nobody does: how many bytes it took, or -1 when it takes nothing at all
// now or later (a broken pipe, a closed terminal). A reader too slow for it loses the rest.
qsizetype WriteToErrorOutputNow(QByteArrayView bytes);

} // namespace platform
