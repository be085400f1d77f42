#pragma once

#include <QGroupBox>
#include <QPixmap>
#include <QStyleOptionGroupBox>

// A group box that the style draws once for each look (size, title, font, palette, state, style, scale)
// and that is copied from then on. A label in it that changes repaints the box under it, and the style's
// drawing of its frame and title each time cost more than the label itself.
class GroupFrame : public QGroupBox {
    Q_OBJECT
public:
    GroupFrame(const QString& title, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool drawnAs(const QStyleOptionGroupBox& look) const;
    void keepDrawing();

    QPixmap m_drawn;
    QStyleOptionGroupBox m_look;
    const QStyle* m_style = nullptr;
    bool m_drawing = false;
    bool m_keeping = false;
    bool m_paintedOnce = false;
};
