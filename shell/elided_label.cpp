#include "shell/elided_label.h"

#include "shell/elided_label_accessible.h"

#include <QPainter>
#include <QTextLayout>
#include <QStyle>

ElidedLabel::ElidedLabel(Qt::TextElideMode mode, QWidget* parent)
    : QLabel(parent)
    , m_mode(mode)
{
    setTextFormat(Qt::PlainText);
    InstallAccessibleElidedLabel();
}

namespace {

QString OneLine(QString text)
{
    return text.replace(u'\n', u' ');
}

} // namespace

QString ElidedLabel::shownText() const
{
    return fontMetrics().elidedText(OneLine(text()), m_mode, contentsRect().width());
}

QSize ElidedLabel::sizeHint() const
{
    return minimumSizeHint();
}

QSize ElidedLabel::minimumSizeHint() const
{
    // The width is the margins alone, so a long text does not widen a layout.
    const QMargins margins = contentsMargins();
    return QSize(margins.left() + margins.right(), fontMetrics().height() + margins.top() + margins.bottom());
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    // A text that fits is drawn as it was measured, laid out once, where QPainter::drawText puts a line;
    // only one that does not is cut.
    const Qt::LayoutDirection direction = painter.layoutDirection();
    QTextLayout layout(OneLine(text()), font(), this);
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setTextDirection(direction);
    layout.setTextOption(option);
    // Else the layout shapes the text again to draw it.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(0x01000000);
    layout.endLayout();
    if (!line.isValid() || line.naturalTextWidth() > area.width()) {
        style()->drawItemText(&painter, area, int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                              shownText(), foregroundRole());
        return;
    }
    const Qt::Alignment placed = QStyle::visualAlignment(direction, alignment());
    qreal left = 0;
    if (placed & Qt::AlignRight)
        left = area.width() - line.horizontalAdvance();
    else if (placed & Qt::AlignHCenter)
        left = (area.width() - line.horizontalAdvance()) / 2;
    qreal top = 0;
    if (placed & Qt::AlignBottom)
        top = area.height() - line.height();
    else if (placed & Qt::AlignVCenter)
        top = (area.height() - line.height()) / 2;
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    layout.draw(&painter, QPointF(area.x() + left, area.y() + top));
}
