/*
 * Sends the bytes through the C runtime's stderr and flushes it before returning the count; the
 * two setup calls do nothing here.
 */
#include "platform/error_output.h"

#include <cstdio>

namespace platform {

void IgnoreBrokenPipes() {}

void WriteQtMessagesWithoutWaiting() {}

qsizetype WriteToErrorOutputNow(QByteArrayView bytes)
{
    const size_t written = std::fwrite(bytes.data(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
    return written == 0 && !bytes.isEmpty() ? -1 : qsizetype(written);
}

} // namespace platform
