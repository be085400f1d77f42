#pragma once

#include "credits/credits_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

// Counts the close events of the windows it is installed on.
class CloseCounter : public QObject {
public:
    int closes = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            ++closes;
        return false;
    }
};

// The credits windows that are open.
inline QList<frmGreets*> OpenCreditsWindows()
{
    QList<frmGreets*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<frmGreets*>(widget); window && window->isVisible())
            windows << window;
    return windows;
}

// Runs the event loop until the program ends; gives 99 when it has not ended after five seconds.
inline int RunUntilTheProgramEnds()
{
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    return QCoreApplication::exec();
}
