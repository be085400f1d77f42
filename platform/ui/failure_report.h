#pragma once

#include "platform/failure.h"

#include <optional>

class QWidget;

namespace platform {

// The handler for failures that an operation leaves: tells the user in a message box, and on the
// error output as far as it takes the words at once; the program runs on.
void ReportUntrappedFailure(QWidget* parent, const std::optional<Failure>& failure);

} // namespace platform
