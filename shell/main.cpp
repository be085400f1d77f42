#include "assets/assets.h"
#include "captions/translators.h"
#include "platform/error_output.h"
#include "platform/files/native_name.h"
#include "platform/standard_descriptors.h"
#include "shell/desktop_handover.h"
#include "shell/desktop_session.h"
#include "shell/main_window.h"
#include "shell/qt_options.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    const platform::ClosedAtStart closedAtStart = platform::OpenClosedStandardDescriptors();
    // Also Qt's own messages go to the error output, which may be a pipe that nobody reads any more.
    platform::IgnoreBrokenPipes();
    platform::WriteQtMessagesWithoutWaiting();
    // Help, version and a refusal are answered before QApplication looks for a display, so that they need
    // none: Qt's own options are taken out here as QApplication will take them.
    const int shownToQt = ArgumentsForQt(argc, argv);
    const QList<platform::NameText> names = platform::NamesFromBytes(argc, argv);
    const QList<platform::NameText> ownArguments = WithoutQtOptions(names.first(shownToQt)) + names.mid(shownToQt);
    if (ReadCommandLine(ownArguments).action != CommandLine::Run) {
        // The answer speaks the system's language; translators want an application, but no window.
        int coreArgc = 1;
        QCoreApplication core(coreArgc, argv);
        InstallTranslators(core);
        // Read again: the reading words its reports, which the translators must be in for.
        return Answer(ReadCommandLine(ownArguments), closedAtStart);
    }
#ifdef Q_OS_LINUX
    // Qt would abort for want of a platform, with a message that blames the installation.
    const QList<QLatin1StringView> given = QtOptionsGiven(names.first(shownToQt));
    if (OutsideDesktopSession({qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"),
                               qEnvironmentVariable("QT_QPA_PLATFORM"), given.contains(QLatin1StringView("platform")),
                               given.contains(QLatin1StringView("display"))})) {
        int coreArgc = 1;
        QCoreApplication core(coreArgc, argv);
        InstallTranslators(core);
        std::fputs(NoDesktopSessionMessage().toLocal8Bit().constData(), stderr);
        return kNoDesktopSessionStatus;
    }
#endif
    int qtArgc = shownToQt;
    QApplication app(qtArgc, argv);
    InstallTranslators(app);
    const CommandLine line = ReadCommandLine(platform::ArgumentNames(qtArgc, argv)
                                             + platform::NamesFromBytes(argc - shownToQt, argv + shownToQt));
    // Left only by a platform other than X11, which leaves X11's options (-display …) to be refused here.
    if (line.action != CommandLine::Run)
        return Answer(line, closedAtStart);
    QApplication::setWindowIcon(WindowIcon());
    frmMain window;
    window.show();
    // Once the window is up, so that a report about the path has a window to stand on.
    if (!line.image.text.isEmpty())
        QTimer::singleShot(0, &window, [&window, image = line.image] { window.openImageFromDesktop(image); });
    return QApplication::exec();
}
