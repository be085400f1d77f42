#pragma once

#include "platform/files/native_name.h"

#include <QList>

// The arguments that QApplication leaves of those it is shown (the program's own name first): its
// options and their values taken out as Qt 6 takes them, in its passes and by its rules. The platform
// options of X11 (-display, -geometry …) count as Qt's wherever X11 may be the platform, since which
// platform Qt picks is known only once it has picked one. Serves to read the command line before
// QApplication, which may end the program for want of a display.
QList<platform::NameText> WithoutQtOptions(const QList<platform::NameText>& arguments);

// The names (without dashes) of Qt's options among the arguments, as WithoutQtOptions takes them out.
QList<QLatin1StringView> QtOptionsGiven(const QList<platform::NameText>& arguments);
