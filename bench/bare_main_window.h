#pragma once

#include <QMainWindow>

class frmMain;

// A window of the main window's widgets, built the plain Qt way: the same classes where the program has
// its own, in the same places, with the same texts, fonts, menus, logo and window icon, all taken from
// model, a frmMain kept for the run, so that the two stay alike.
class BareMainWindow : public QMainWindow {
public:
    explicit BareMainWindow(const frmMain& model);
};
