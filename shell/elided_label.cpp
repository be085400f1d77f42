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
    QString oneLine = text();
    oneLine.replace(u'\n', u' ');
    return fontMetrics().elidedText(oneLine, m_mode, contentsRect().width());
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                          shownText(), foregroundRole());
}
