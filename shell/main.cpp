#include "assets/assets.h"
#include "shell/desktop_handover.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(WindowIcon());
    frmMain window;
    window.show();
    // Once the window is up, so that a report about the path has a window to stand on.
    if (const QString image = ImageFromArguments(QApplication::arguments()); !image.isEmpty())
        QTimer::singleShot(0, &window, [&window, image] { window.openImageFromDesktop(image); });
    return QApplication::exec();
}
