#include "platform/end_program.h"

#include <QCoreApplication>

namespace platform {

void EndProgram()
{
    // Unlike quit(), exit() asks no window whether it may close.
    QCoreApplication::exit(0);
}

} // namespace platform
