#pragma once

#include "platform/files/native_name.h"

namespace platform {

// The part of PathAsOpened that each system does its own way, for a path that holds no NUL.
OpenedPath SystemPathAsOpened(const QString& path);

} // namespace platform
