#pragma once

#include <QString>

// What Qt on Linux picks the platform to show the window on by.
struct SessionFacts {
    QString display;        // DISPLAY
    QString waylandDisplay; // WAYLAND_DISPLAY
    QString qpaPlatform;    // QT_QPA_PLATFORM
    // -platform, or X11's -display, among Qt's options.
    bool platformOption = false;
    bool displayOption = false;
};

// The program's status when it ends for want of a desktop session.
constexpr int kNoDesktopSessionStatus = 3;

// Whether the program runs outside a desktop session, where Qt would find no platform and abort: no
// display of X11 or Wayland, and no platform named. An empty variable is one that is not set, to Qt too.
bool OutsideDesktopSession(const SessionFacts& facts);

// What the program says then, in the language of the translators installed.
QString NoDesktopSessionMessage();
