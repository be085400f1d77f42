#include "assets/assets.h"
#include "shell/main_window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(WindowIcon());
    frmMain window;
    window.show();
    return QApplication::exec();
}
