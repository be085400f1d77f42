#include "credits/credits_box.h"

#include "credits/credits_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

// The parts of from to end that no selection holds.
QList<std::pair<int, int>> Unselected(int from, int end, const QList<QTextLayout::FormatRange>& selections)
{
    QList<std::pair<int, int>> parts {{from, end}};
    for (const QTextLayout::FormatRange& selection : selections) {
        const int selectedFrom = selection.start;
        const int selectedEnd = selection.start + selection.length;
        QList<std::pair<int, int>> rest;
        for (const auto& [start, stop] : parts) {
            if (selectedEnd <= start || selectedFrom >= stop) {
                rest.append({start, stop});
                continue;
            }
            if (start < selectedFrom)
                rest.append({start, selectedFrom});
            if (selectedEnd < stop)
                rest.append({selectedEnd, stop});
        }
        parts = rest;
    }
    return parts;
}

// The selections of context within block, as QPlainTextEdit draws them.
QList<QTextLayout::FormatRange> SelectionsIn(const QTextBlock& block, const QAbstractTextDocumentLayout::PaintContext& context)
{
    QList<QTextLayout::FormatRange> selections;
    for (const QAbstractTextDocumentLayout::Selection& range : context.selections) {
        const int start = range.cursor.selectionStart() - block.position();
        const int end = range.cursor.selectionEnd() - block.position();
        if (start < block.length() && end > 0 && end > start)
            selections.append({start, end - start, range.format});
    }
    return selections;
}

// Qt keeps what it shaped for a block's lines and caret, the caret's for the whole block, until the layout
// draws again: for a line of a MiB, some 36 MB. A draw of no line lets it go, and the layout keeps no more
// (CreditsLayout keeps it for a block's first paint).
void LetGoOfShaping(QTextLayout& layout, QPainter& painter, QPointF at)
{
    layout.setCacheEnabled(false);
    layout.draw(&painter, at, {}, QRectF(at + QPointF(0, -2), QSizeF(1, 1)));
}

} // namespace

CreditsBox::CreditsBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
    auto* document = new QTextDocument(this);
    // A DOS screen runs left to right; Qt would otherwise look through a block for its direction wherever it
    // places a caret or measures a line, all of a line of a MiB each time.
    QTextOption option = document->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    document->setDefaultTextOption(option);
    document->setDocumentLayout(new CreditsLayout(document, viewport()));
    setDocument(document);
}

void CreditsBox::paintEvent(QPaintEvent* event)
{
    // As QPlainTextEdit paints, without what this box never shows: a placeholder, backgrounds of blocks,
    // the overwrite mode's caret and text being composed.
    QPainter painter(viewport());
    QPointF offset = contentOffset();
    const QRect viewportRect = viewport()->rect();
    QRect shown = event->rect();
    const qreal maximumWidth = document()->documentLayout()->documentSize().width();
    // The tiles are laid from the top of the first shown block, a whole number of lines above any shown line.
    painter.setBrushOrigin(offset);
    const int maxX = int(offset.x() + qMax(qreal(viewportRect.width()), maximumWidth) - document()->documentMargin())
        + cursorWidth();
    shown.setRight(qMin(shown.right(), maxX));
    painter.setClipRect(shown);

    const QAbstractTextDocumentLayout::PaintContext context = getPaintContext();
    painter.setPen(context.palette.text().color());
    CellTiles& known = tiles();
    // Every shown line's text first, then the tiles over them: a glyph may reach into the line above or below.
    struct Shown {
        QTextLayout* layout;
        QPointF offset;
        int position;
        int length;
    };
    QList<Shown> blocks;
    QList<Cells> cells;
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF bounds = blockBoundingRect(block).translated(offset);
        if (block.isVisible() && bounds.bottom() >= shown.top() && bounds.top() <= shown.bottom()) {
            QTextLayout* layout = block.layout();
            const QList<QTextLayout::FormatRange> selections = SelectionsIn(block, context);
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                const qreal top = offset.y() + line.y();
                if (top > shown.bottom())
                    break;
                if (top + line.height() < shown.top())
                    continue;
                const LinePaint drawn = paintOf(line, offset, selections, known);
                cells += drawn.cells;
                if (selections.isEmpty()) {
                    for (const QGlyphRun& run : drawn.text)
                        painter.drawGlyphRun(offset, run);
                }
            }
            // Qt draws selections itself; the glyphs under the tiles are then taken away below.
            if (!selections.isEmpty())
                layout->draw(&painter, offset, selections, shown);
            blocks.append({layout, offset, block.position(), block.length()});
        }
        offset.ry() += bounds.height();
        if (offset.y() > viewportRect.height())
            break;
    }
    // The tiles cover their cells, whatever other lines' glyphs drew there first taken away.
    if (!known.opaque()) {
        const QBrush ground = viewport()->palette().brush(viewport()->backgroundRole());
        for (const Cells& run : std::as_const(cells))
            painter.fillRect(run.rect, ground);
    }
    for (const Cells& run : std::as_const(cells))
        painter.fillRect(run.rect, *run.brush);
    const bool caretShown = !isReadOnly() || (textInteractionFlags() & Qt::TextSelectableByKeyboard);
    for (const Shown& block : std::as_const(blocks)) {
        const int caret = context.cursorPosition - block.position;
        if (caretShown && caret >= 0 && caret < block.length)
            block.layout->drawCursor(&painter, block.offset, caret, cursorWidth());
        LetGoOfShaping(*block.layout, painter, block.offset);
    }
}

void CreditsBox::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    // The edit has just measured where its caret and selection stand, which shapes their whole blocks; they
    // are let go now rather than at the next paint.
    const QTextCursor cursor = textCursor();
    QImage nowhere(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&nowhere);
    const QTextBlock first = document()->findBlock(cursor.selectionStart());
    const QTextBlock last = document()->findBlock(cursor.selectionEnd());
    if (first.isValid())
        LetGoOfShaping(*first.layout(), painter, QPointF());
    if (last.isValid() && last != first)
        LetGoOfShaping(*last.layout(), painter, QPointF());
}

CellTiles& CreditsBox::tiles()
{
    const QTextDocument* doc = document();
    const QColor ink = palette().color(QPalette::Text);
    const QBrush ground = viewport()->palette().brush(viewport()->backgroundRole());
    const std::optional<QColor> paper = ground.style() == Qt::SolidPattern ? std::optional(ground.color()) : std::nullopt;
    if (!m_known || m_known->font != doc->defaultFont() || m_known->margin != doc->documentMargin()
        || m_known->ink != ink || m_known->paper != paper) {
        const QFontMetricsF metrics(doc->defaultFont(), viewport());
        m_known.emplace(Known {doc->defaultFont(), doc->documentMargin(), ink, paper,
                               CellTiles(ink, paper, GridOf(metrics, doc->documentMargin())), {}});
    }
    return m_known->tiles;
}

CreditsBox::LinePaint CreditsBox::paintOf(const QTextLine& line, QPointF offset,
                                           const QList<QTextLayout::FormatRange>& selections, CellTiles& known)
{
    LinePaint paint;
    // As Qt fills a character's background: in whole pixels, from the line's top for its height.
    const qreal top = offset.y() + line.y();
    const int cellTop = qFloor(top);
    const int cellBottom = qCeil(top + line.height()) - 1;
    for (const auto& [from, end] : Unselected(line.textStart(), line.textStart() + line.textLength(), selections)) {
        for (const QGlyphRun& run : line.glyphRuns(from, end - from)) {
            TiledGlyphs& glyphs = glyphsOf(run.rawFont());
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> at = run.positions();
            QList<quint32> textIndexes;
            QList<QPointF> textAt;
            for (qsizetype k = 0; k < indexes.size(); ++k) {
                const char16_t character = indexes[k] < glyphs.characters.size() ? glyphs.characters[indexes[k]] : 0;
                const QBrush* brush = character ? known.of(character) : nullptr;
                if (!brush) {
                    textIndexes.append(indexes[k]);
                    textAt.append(at[k]);
                    continue;
                }
                const qreal left = offset.x() + at[k].x();
                const qreal right = offset.x() + (k + 1 < at.size() ? at[k + 1].x() : run.boundingRect().right());
                const int cellLeft = qFloor(left);
                const int cellRight = qCeil(right) - 1;
                Cells* last = paint.cells.isEmpty() ? nullptr : &paint.cells.last();
                if (last && last->brush == brush && last->rect.right() + 1 == cellLeft)
                    last->rect.setRight(cellRight);
                else
                    paint.cells.append({QRect(QPoint(cellLeft, cellTop), QPoint(cellRight, cellBottom)), brush});
            }
            if (textIndexes.size() == indexes.size()) {
                paint.text.append(run);
            } else if (!textIndexes.isEmpty()) {
                QGlyphRun text = run;
                text.setGlyphIndexes(textIndexes);
                text.setPositions(textAt);
                paint.text.append(text);
            }
        }
    }
    return paint;
}

CreditsBox::TiledGlyphs& CreditsBox::glyphsOf(const QRawFont& font)
{
    for (TiledGlyphs& known : m_known->glyphs) {
        if (known.font == font)
            return known;
    }
    QString all;
    for (char16_t c = CellTiles::First; c <= CellTiles::Last; ++c)
        all += QChar(c);
    const QList<quint32> indexes = font.glyphIndexesForString(all);
    TiledGlyphs glyphs {font, {}};
    glyphs.characters.resize(indexes.isEmpty() ? 0 : *std::max_element(indexes.cbegin(), indexes.cend()) + 1);
    for (qsizetype i = 0; i < indexes.size() && i < all.size(); ++i) {
        // A font without the character gives no glyph of it; two that share one take the first's tile.
        if (indexes[i] != 0 && glyphs.characters[indexes[i]] == 0)
            glyphs.characters[indexes[i]] = all[i].unicode();
    }
    return m_known->glyphs.emplace_back(std::move(glyphs));
}
