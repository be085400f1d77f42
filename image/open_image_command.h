#pragma once

#include "platform/failure.h"

#include <QString>

#include <optional>

class QLabel;
namespace platform {
class CommonDialog;
}

// Lets the user choose an image in the open-file dialog, and shows its name in lblName and its size
// in lblSize. A cancel, like any failure, ends the command silently and leaves the window as it was.
void OpenImageCommand(platform::CommonDialog& dialog, QLabel& lblName, QLabel& lblSize, const QString& programDirectory);

// Takes an image handed over by the desktop (the command line, a drop) as if it had been accepted in
// the dialog, and shows it as the open image command does. A path that is not an existing regular
// file changes nothing and gives why.
std::optional<platform::Failure> OpenImageFromDesktop(platform::CommonDialog& dialog, QLabel& lblName, QLabel& lblSize,
                                                      const QString& path);
