#include "assets/assets.h"

#include <QCoreApplication>

namespace {

QIcon* Decoded = nullptr;

void ForgetDecoded()
{
    delete Decoded;
    Decoded = nullptr;
}

} // namespace

QIcon WindowIcon()
{
    // QIcon decodes every file as it is added, six PNGs up to 256 pixels: a millisecond and more at each
    // window that opens. Decoded once; let go with the application, while its pixmaps can still go.
    if (!Decoded) {
        Decoded = new QIcon(QStringLiteral(":/assets/window_icon.png"));
        // Each size drawn for itself, so that a task bar or a window switcher never scales the 16 pixels up.
        for (const int size : {32, 48, 64, 128, 256})
            Decoded->addFile(QStringLiteral(":/assets/icon_%1.png").arg(size), QSize(size, size));
        qAddPostRoutine(ForgetDecoded);
    }
    return *Decoded;
}

QPixmap LogoPicture()
{
    return QPixmap(QStringLiteral(":/assets/logo.png"));
}
