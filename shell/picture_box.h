#pragma once

#include <QLabel>

// A borderless picture box: its picture at its own size from the top-left corner, and over it the
// style's focus mark while it has the keyboard focus, as a focused control draws one.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
