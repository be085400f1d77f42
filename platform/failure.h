#pragma once

#include <QString>

namespace platform {

// What an operation could not do, and the system's reason, for the failure handler to report.
struct Failure {
    QString what;
    QString why;
};

} // namespace platform
