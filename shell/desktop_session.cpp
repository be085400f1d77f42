#include "shell/desktop_session.h"

#include <QCoreApplication>

bool OutsideDesktopSession(const SessionFacts& facts)
{
    return facts.display.isEmpty() && facts.waylandDisplay.isEmpty() && facts.qpaPlatform.isEmpty()
           && !facts.platformOption && !facts.displayOption;
}

QString NoDesktopSessionMessage()
{
    return QStringLiteral("velmor-gui: %1\n")
        .arg(QCoreApplication::translate("CommandLine",
                                         "The program needs a desktop session: neither DISPLAY nor WAYLAND_DISPLAY "
                                         "is set. Start it on the desktop, or name a platform with QT_QPA_PLATFORM "
                                         "or -platform."));
}
