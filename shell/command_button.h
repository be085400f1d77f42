#pragma once

#include <QPushButton>

// A push button that Return and Enter press while it has the focus, as Space does and as a focused button
// is pressed on Windows. It is never the window's default button: a key goes only to the focused one.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(const QString& caption, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
