#include "assets/assets.h"

#include <QCoreApplication>

namespace {

// QIcon decodes every file as it is added, six PNGs up to 256 pixels: a millisecond and more at each
// window that opens. Decoded once an application, and let go with it, while its pixmaps can still go.
struct Decoded {
    QIcon icon;
    QPixmap logo;
};

Decoded* Pictures = nullptr;

void ForgetDecoded()
{
    delete Pictures;
    Pictures = nullptr;
}

const Decoded& DecodedPictures()
{
    if (!Pictures) {
        Pictures = new Decoded {QIcon(QStringLiteral(":/assets/window_icon.png")),
                                QPixmap(QStringLiteral(":/assets/logo.png"))};
        // Each size drawn for itself, so that a task bar or a window switcher never scales the 16 pixels up.
        for (const int size : {32, 48, 64, 128, 256})
            Pictures->icon.addFile(QStringLiteral(":/assets/icon_%1.png").arg(size), QSize(size, size));
        qAddPostRoutine(ForgetDecoded);
    }
    return *Pictures;
}

} // namespace

QIcon WindowIcon()
{
    return DecodedPictures().icon;
}

QPixmap LogoPicture()
{
    return DecodedPictures().logo;
}
