#pragma once

#include "platform/failure.h"
#include "platform/files/native_name.h"

#include <QString>

#include <optional>

class QLabel;
namespace platform {
class CommonDialog;
}

// Where the chosen image shows: its name and its size, and what its disc header says in the status bar's
// panel.
struct ImageDisplay {
    QLabel& lblName;
    QLabel& lblSize;
    QLabel& headerPanel;
};

// Lets the user choose an image in the open-file dialog, starting in initialDirectory (where Qt
// chooses when it is empty), and shows it in display. A cancel ends the command silently; a chosen path
// that may not name the file the user saw is refused with why. Either leaves the window as it was.
std::optional<platform::Failure> OpenImageCommand(platform::CommonDialog& dialog, const ImageDisplay& display,
                                                  const QString& initialDirectory);

// Takes an image handed over by the desktop (the command line, a drop) as if it had been accepted in
// the dialog, by the full path that the system opens it by, and shows it as the open image command
// does. A path that is not exact text, that cannot be made absolute, or that does not reach an existing
// regular file changes nothing and gives why.
std::optional<platform::Failure> OpenImageFromDesktop(platform::CommonDialog& dialog, const ImageDisplay& display,
                                                      const platform::NameText& path);
