#pragma once

#include <QString>

class QLabel;
namespace platform {
class CommonDialog;
}

// Lets the user choose an image in the open-file dialog, and shows its name in lblName and its size
// in lblSize. A cancel, like any failure, ends the command silently and leaves the window as it was.
void OpenImageCommand(platform::CommonDialog& dialog, QLabel& lblName, QLabel& lblSize, const QString& programDirectory);
