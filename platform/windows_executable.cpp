/*
 * Follows the little-endian offset in the first header to the second signature, checking bounds
 * before each read.
 */
#include "platform/windows_executable.h"

namespace platform {

bool IsWindowsExecutable(QByteArrayView head)
{
    constexpr qsizetype offsetField = 0x3C;
    if (head.size() < offsetField + 4 || !head.startsWith("MZ"))
        return false;
    // Through quint8 first: where char is signed, a byte above 0x7F would otherwise spread ones
    // into the higher bytes.
    const auto byte = [&](qsizetype i) { return quint32(quint8(head[i])); };
    const quint32 offset
        = byte(offsetField) | byte(offsetField + 1) << 8 | byte(offsetField + 2) << 16 | byte(offsetField + 3) << 24;
    if (offset > quint32(head.size() - 4))
        return false;
    return head.sliced(qsizetype(offset), 4) == QByteArrayView("PE\0\0", 4);
}

} // namespace platform
