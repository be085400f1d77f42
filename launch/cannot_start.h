#pragma once

#include "platform/failure.h"

#include <QString>

namespace launch {

// The failure of a start: the tool's path, and why.
platform::Failure CannotStart(const QString& toolPath, const QString& why);

// The failure of a start on an image that the tool could not be given: the image's path, and why.
platform::Failure CannotStartOnImage(const QString& imagePath, const QString& why);

} // namespace launch
