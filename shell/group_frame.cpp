#include "shell/group_frame.h"

#include <QPainter>
#include <QTimer>

#include <utility>

GroupFrame::GroupFrame(const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
{
}

bool GroupFrame::drawnAs(const QStyleOptionGroupBox& look) const
{
    return !m_drawn.isNull() && m_style == style() && m_drawn.devicePixelRatio() == devicePixelRatioF()
           && look.rect == m_look.rect && look.state == m_look.state && look.direction == m_look.direction
           && look.palette.cacheKey() == m_look.palette.cacheKey() && look.fontMetrics == m_look.fontMetrics
           && look.text == m_look.text && look.textAlignment == m_look.textAlignment
           && look.textColor == m_look.textColor && look.features == m_look.features
           && look.subControls == m_look.subControls && look.activeSubControls == m_look.activeSubControls
           && look.lineWidth == m_look.lineWidth && look.midLineWidth == m_look.midLineWidth;
}

void GroupFrame::paintEvent(QPaintEvent* event)
{
    QStyleOptionGroupBox look;
    initStyleOption(&look);
    if (m_drawing || !drawnAs(look)) {
        QGroupBox::paintEvent(event);
        // A widget is drawn into a picture only outside its own paint event. The window's first paint
        // keeps none: a box painted once more is one whose labels change.
        if (!m_drawing && !m_keeping && std::exchange(m_paintedOnce, true)) {
            m_keeping = true;
            QTimer::singleShot(0, this, &GroupFrame::keepDrawing);
        }
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_drawn);
}

void GroupFrame::keepDrawing()
{
    m_keeping = false;
    // As grab() draws a widget: through its own paint event, with its own font and palette, without its
    // background and children.
    const qreal ratio = devicePixelRatioF();
    QPixmap drawn(size() * ratio);
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::transparent);
    m_drawing = true;
    render(&drawn, QPoint(), QRegion(rect()), {});
    m_drawing = false;
    m_drawn = drawn;
    initStyleOption(&m_look);
    m_style = style();
}
