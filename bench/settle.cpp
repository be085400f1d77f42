/*
 * Runs Qt's event queue by hand, so showing and painting happen inside the call, without a running
 * event loop.
 */
#include "settle.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

bool ShowAndSettle(QWidget& window)
{
    window.show();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // The handle is null for a widget without a native window, so it is tested before isExposed().
    return window.windowHandle() && window.windowHandle()->isExposed();
}

void Painted()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}
