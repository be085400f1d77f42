#pragma once

#include <QIcon>
#include <QPixmap>

// The icon of both windows, in each size of the desktop's icons (16 to 256 pixels); decoded once an application.
QIcon WindowIcon();
// The 80 x 81 picture at the top right of the main window.
QPixmap LogoPicture();
