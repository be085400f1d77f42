/*
 * Drives the display's pointer through XTest on an X connection of its own, apart from Qt's. Both
 * calls end in a flush, because xcb otherwise keeps requests in its buffer. A click lands wherever
 * the pointer is, so moveOnto comes first.
 */
#include "x_pointer.h"

#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

XTestPointer::XTestPointer()
{
    m_connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_connection))
        return;
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(m_connection, &xcb_test_id);
    if (xtest && xtest->present)
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

XTestPointer::~XTestPointer()
{
    xcb_disconnect(m_connection);
}

void XTestPointer::moveOnto(const QWidget& widget)
{
    const qreal scale = widget.window()->windowHandle() ? widget.window()->windowHandle()->devicePixelRatio() : 1;
    // Qt counts in logical pixels and X in device pixels: a centre at (300, 200) with a ratio of 2
    // is sent as (600, 400).
    const QPoint centre = widget.mapToGlobal(widget.rect().center()) * scale;
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, int16_t(centre.x()),
                        int16_t(centre.y()), 0);
    xcb_flush(m_connection);
}

void XTestPointer::click()
{
    xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(m_connection);
}
