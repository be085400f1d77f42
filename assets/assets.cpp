/*
 * Builds each picture from Qt resources, anew on every call.
 */
#include "assets/assets.h"

QIcon WindowIcon()
{
    return QIcon(QStringLiteral(":/assets/window_icon.png"));
}

// A QPixmap needs the QGuiApplication to exist first.
QPixmap LogoPicture()
{
    return QPixmap(QStringLiteral(":/assets/logo.png"));
}
