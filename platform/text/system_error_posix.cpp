/*
 * Decodes strerror()'s text from the local encoding; the subject is ignored.
 */
#include "platform/text/system_error.h"

#include <cstring>

namespace platform {

QString SystemErrorText(int code, const QString&)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace platform
