#pragma once

#include <QIcon>
#include <QPixmap>

// The icon of both windows and of the program file.
QIcon WindowIcon();
// The 80 x 81 picture at the top right of the main window.
QPixmap LogoPicture();
