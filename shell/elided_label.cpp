/*
 * Paints the text as one elided line, cut afresh from the full text at each paint, so that a new
 * width needs no stored copy.
 */
#include "shell/elided_label.h"

#include "shell/elided_label_accessible.h"

#include <QPainter>
#include <QStyle>

ElidedLabel::ElidedLabel(Qt::TextElideMode mode, QWidget* parent)
    : QLabel(parent)
    , m_mode(mode)
{
    setTextFormat(Qt::PlainText);
    InstallAccessibleElidedLabel();
}

QString ElidedLabel::shownText() const
{
    // A copy, so that text() keeps its line breaks.
    QString oneLine = text();
    oneLine.replace(u'\n', u' ');
    return fontMetrics().elidedText(oneLine, m_mode, contentsRect().width());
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
    style()->drawItemText(&painter, contentsRect(), int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                          shownText(), foregroundRole());
}
