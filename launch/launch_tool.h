#pragma once

#include "launch/tool_command.h"
#include "platform/failure.h"

#include <QChar>
#include <QString>

#include <functional>
#include <optional>

// A failure seen after the start has returned: a terminal that ended before the tool began in it.
using LaterFailure = std::function<void(const platform::Failure& failure)>;

// Starts the tool from programDirectory on imagePath with the options of the two boxes and the mode
// letter ("g" or "f"), and returns without waiting for it. A grayed box starts nothing. Gives what
// failed when the tool cannot be started; what fails later goes to laterFailure.
std::optional<platform::Failure> LaunchTool(const QString& programDirectory, CheckValue optionT, CheckValue optionS,
                                            const QString& imagePath, QChar modeLetter,
                                            const LaterFailure& laterFailure = {});
