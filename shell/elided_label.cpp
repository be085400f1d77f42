#include "shell/elided_label.h"

#include "shell/elided_label_accessible.h"

#include <QPainter>
#include <QTextLayout>
#include <QtMath>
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
    const QMargins margins = contentsMargins();
    return QSize(margins.left() + margins.right(), fontMetrics().height() + margins.top() + margins.bottom());
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    // A text that fits is drawn as it was measured, laid out once; only one that does not is cut.
    QTextLayout layout(OneLine(text()), font(), this);
    // Placed below as the style places a line, by the label's alignment.
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(layoutDirection());
    layout.setTextOption(option);
    // Else the layout shapes the text again to draw it.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(area.width());
    layout.endLayout();
    if (!line.isValid() || line.naturalTextWidth() > area.width()) {
        style()->drawItemText(&painter, area, int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                              shownText(), foregroundRole());
        return;
    }
    const QSize size(qCeil(line.naturalTextWidth()), qCeil(line.height()));
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    layout.draw(&painter, QStyle::alignedRect(layoutDirection(), alignment(), size, area).topLeft());
}
