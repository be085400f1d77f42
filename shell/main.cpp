#include "assets/assets.h"
#include "captions/translators.h"
#include "platform/error_output.h"
#include "platform/files/native_name.h"
#include "platform/standard_descriptors.h"
#include "shell/desktop_handover.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    platform::OpenClosedStandardDescriptors();
    // Also Qt's own messages go to the error output, which may be a pipe that nobody reads any more.
    platform::IgnoreBrokenPipes();
    platform::WriteQtMessagesWithoutWaiting();
    // Help and version are answered before QApplication looks for a display, so that they need none. With
    // Qt's own options still among the arguments the answer waits for QApplication to take them out.
    if (const CommandLine early = ReadCommandLine(platform::NamesFromBytes(argc, argv));
        early.action == CommandLine::Help || early.action == CommandLine::Version)
        return Answer(early);
    const int shownToQt = ArgumentsForQt(argc, argv);
    int qtArgc = shownToQt;
    QApplication app(qtArgc, argv);
    InstallTranslators(app);
    const CommandLine line = ReadCommandLine(platform::ArgumentNames(qtArgc, argv)
                                             + platform::NamesFromBytes(argc - shownToQt, argv + shownToQt));
    if (line.action != CommandLine::Run)
        return Answer(line);
    QApplication::setWindowIcon(WindowIcon());
    frmMain window;
    window.show();
    // Once the window is up, so that a report about the path has a window to stand on.
    if (!line.image.text.isEmpty())
        QTimer::singleShot(0, &window, [&window, image = line.image] { window.openImageFromDesktop(image); });
    return QApplication::exec();
}
