#pragma once

#include <QString>

namespace platform {

// Why the entry at path, links followed, is not a regular file that can be read: the system's reason
// when it cannot be looked at, or what it is instead (a folder, a pipe, a device). Empty for a regular
// file. Nothing is opened.
QString WhyNotARegularFile(const QString& path);

} // namespace platform
