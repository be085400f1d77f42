#include "assets/assets.h"
#include "platform/native_name.h"
#include "platform/standard_descriptors.h"
#include "shell/desktop_handover.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    platform::OpenClosedStandardDescriptors();
    QApplication app(argc, argv);
    QApplication::setWindowIcon(WindowIcon());
    frmMain window;
    window.show();
    // Once the window is up, so that a report about the path has a window to stand on. QApplication has
    // taken its own options out of argv by now.
    if (const platform::NameText image = ImageFromArguments(platform::ArgumentNames(argc, argv)); !image.text.isEmpty())
        QTimer::singleShot(0, &window, [&window, image] { window.openImageFromDesktop(image); });
    return QApplication::exec();
}
