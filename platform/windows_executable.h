#pragma once

#include <QByteArrayView>

namespace platform {

// How many of a file's first bytes IsWindowsExecutable looks at.
inline constexpr qsizetype WindowsExecutableHeadSize = 4096;

// Whether these first bytes of a file are a Windows executable: the "MZ" header whose offset at 0x3C
// points at the "PE\0\0" signature, both within the bytes given.
bool IsWindowsExecutable(QByteArrayView head);

} // namespace platform
