#include "assets/assets.h"

QIcon WindowIcon()
{
    // Each size drawn for itself, so that a task bar or a window switcher never scales the 16 pixels up.
    QIcon icon(QStringLiteral(":/assets/window_icon.png"));
    for (const int size : {32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/assets/icon_%1.png").arg(size), QSize(size, size));
    return icon;
}

QPixmap LogoPicture()
{
    return QPixmap(QStringLiteral(":/assets/logo.png"));
}
