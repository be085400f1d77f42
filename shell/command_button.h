#pragma once

#include <QPushButton>

// A push button that Return and Enter press while it has the focus, as Space does and as a focused button
// is pressed on Windows. It is never the window's default button: a key goes only to the focused one.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(const QString& caption, QWidget* parent);

    // While its press waits (description says for what), it is drawn pressed, wherever the focus goes,
    // and its description says so to a screen reader.
    void setWaiting(const QString& description);
    bool waiting() const { return m_waiting; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void initStyleOption(QStyleOptionButton* option) const override;

private:
    bool m_waiting = false;
};
