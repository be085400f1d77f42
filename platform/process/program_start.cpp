/*
 * Pairs a translated message naming the program with the caller's reason, passed on unchanged.
 */
#include "platform/process/program_start.h"

#include <QCoreApplication>

namespace platform {

Failure CannotStart(const QString& program, const QString& why)
{
    return {QCoreApplication::translate("Launch", "The tool cannot be started:\n%1").arg(program), why};
}

} // namespace platform
