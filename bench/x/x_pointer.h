#pragma once

#include <QPoint>

struct xcb_connection_t;
class QWidget;

// The pointer of the display in DISPLAY, moved and pressed through XTest as a real mouse would be.
class XTestPointer {
public:
    XTestPointer();
    ~XTestPointer();
    XTestPointer(const XTestPointer&) = delete;
    XTestPointer& operator=(const XTestPointer&) = delete;

    bool ok() const { return m_root != 0; }
    // Moves the pointer onto the centre of widget.
    void moveOnto(const QWidget& widget);
    // A press and release of the first button where the pointer is, sent at once.
    void click();

private:
    xcb_connection_t* m_connection = nullptr;
    unsigned m_root = 0;
};
