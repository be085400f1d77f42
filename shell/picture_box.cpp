#include "shell/picture_box.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

constexpr int FocusFrameWidth = 2;

} // namespace

PictureBox::PictureBox(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::StrongFocus);
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    // Fusion also tints the inside of its focus frame; the picture keeps its own colours, the mark is the
    // frame along the edges.
    const QRect frame = rect();
    painter.setClipRegion(QRegion(frame).subtracted(frame.adjusted(FocusFrameWidth, FocusFrameWidth,
                                                                   -FocusFrameWidth, -FocusFrameWidth)));
    QStyleOptionFocusRect option;
    // Takes the window's State_KeyboardFocusChange: a style that marks the focus only once the keyboard
    // has moved it does so here too.
    option.initFrom(this);
    option.backgroundColor = palette().color(backgroundRole());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}
