#include "assets/assets.h"

// Decoded once a process: each window, and the application, take the same icon and logo.

QIcon WindowIcon()
{
    // Each size drawn for itself, so that a task bar or a window switcher never scales the 16 pixels up.
    static const QIcon icon = [] {
        QIcon sizes(QStringLiteral(":/assets/window_icon.png"));
        for (const int size : {32, 48, 64, 128, 256})
            sizes.addFile(QStringLiteral(":/assets/icon_%1.png").arg(size), QSize(size, size));
        return sizes;
    }();
    return icon;
}

QPixmap LogoPicture()
{
    static const QPixmap logo(QStringLiteral(":/assets/logo.png"));
    return logo;
}
