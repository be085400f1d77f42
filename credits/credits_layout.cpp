#include "credits/credits_layout.h"

#include <QFontMetrics>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>

#include <climits>

namespace {

// The longest block whose shaping is kept for its first paint: some 36 bytes a character.
constexpr qsizetype ShapingKeptUpTo = 4096;

// Whether Qt's word wrapping could end a line of text that starts at from before end, or at end: a line
// break opportunity or a blank that is not a no-break one. Where none is, the line's first word is longer
// than the line, and Qt breaks it anywhere.
bool MayEndAWordWithin(const QString& text, QTextBoundaryFinder& lineBreaks, qsizetype from, qsizetype end)
{
    for (qsizetype pos = from; pos <= end && pos < text.size(); ++pos) {
        const QChar c = text.at(pos);
        if (c.isSpace() && c.decompositionTag() != QChar::NoBreak)
            return true;
        lineBreaks.setPosition(pos);
        if (pos > from && lineBreaks.isAtBoundary())
            return true;
    }
    return false;
}

} // namespace

CreditsLayout::CreditsLayout(QTextDocument* document, QWidget* view)
    : QPlainTextDocumentLayout(document)
    , m_view(view)
{
    setPaintDevice(view);
}

QRectF CreditsLayout::blockBoundingRect(const QTextBlock& block) const
{
    // Qt's plain text edit and its cursors lay a block out through here when it has no lines yet.
    if (block.isValid() && block.layout()->lineCount() == 0)
        const_cast<CreditsLayout*>(this)->layOut(block);
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

void CreditsLayout::layOut(const QTextBlock& block)
{
    QTextDocument* doc = document();
    QTextLayout* layout = block.layout();
    const QTextOption option = doc->defaultTextOption();
    QTextOption anywhere = option;
    anywhere.setWrapMode(QTextOption::WrapAnywhere);
    const bool wordOrAnywhere = option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;

    // As Qt's plain text layout measures the room of a line.
    const qreal margin = doc->documentMargin();
    int extraMargin = 0;
    if (option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)
        extraMargin = QFontMetrics(block.charFormat().font()).horizontalAdvance(QChar(0x21B5));
    qreal width = m_view && m_view->width() > 0 ? qreal(m_view->width()) : qreal(INT_MAX);
    width -= 2 * margin + extraMargin;

    const QString text = block.text();
    QTextBoundaryFinder lineBreaks(QTextBoundaryFinder::Line, text);
    layout->setTextOption(option);
    layout->beginLayout();
    qreal height = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // Lines of text art touch: a font's leading would show as a light line between them.
        line.setLeadingIncluded(false);
        if (wordOrAnywhere) {
            // Where the line's first word is longer than the line, Qt breaks it anywhere, as this does
            // without looking for the word's end first. Elsewhere the line is laid out again as Qt does.
            layout->setTextOption(anywhere);
            line.setLineWidth(width);
            layout->setTextOption(option);
            const qsizetype end = line.textStart() + line.textLength();
            if (end < text.size() && MayEndAWordWithin(text, lineBreaks, line.textStart(), end))
                line.setLineWidth(width);
        } else {
            line.setLineWidth(width);
        }
        line.setPosition(QPointF(margin, height));
        height += line.height();
        if (line.leading() < 0)
            height += qCeil(line.leading());
    }
    // The blocks at the top, which show at once, keep what was shaped for their lines until the box has painted
    // them (CreditsBox), rather than shape them once more for that; a long one shows only in part.
    const qreal viewHeight = m_view ? qreal(m_view->height()) : 0;
    const qreal lineHeight = layout->lineCount() > 0 ? layout->lineAt(0).height() : 0;
    layout->setCacheEnabled(text.size() <= ShapingKeptUpTo && block.firstLineNumber() * lineHeight < viewHeight);
    layout->endLayout();

    const int linesBefore = doc->lineCount();
    QTextBlock(block).setLineCount(block.isVisible() ? layout->lineCount() : 0);
    // The edit adjusts its scroll bar to the new count; that may lay out further blocks, which it counts itself.
    if (doc->lineCount() != linesBefore && !m_reportingSize) {
        const QScopedValueRollback reporting(m_reportingSize, true);
        emit documentSizeChanged(documentSize());
    }
}
