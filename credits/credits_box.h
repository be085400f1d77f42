#pragma once

#include "credits/cell_fills.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPlainTextEdit>
#include <QRawFont>
#include <QTextLayout>

#include <optional>
#include <vector>

// The box of the credits text: a plain text edit whose document is laid out by CreditsLayout, and which
// draws the block elements and box-drawing characters as the tiles of their cells (CellTiles) in its text
// colour where it paints the text: in the shown lines alone, each cell's tile chosen by the glyph that the
// font draws there, so that nothing kept for the tiles grows with the text; the glyphs of tiled cells are
// not drawn. Selected characters show as selected text, art or not, and the caret shows over art as over
// text.
class CreditsBox : public QPlainTextEdit {
public:
    explicit CreditsBox(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // A run of cells of one tile on a line.
    struct Cells {
        QRect rect;
        const QBrush* brush;
    };
    // What a line shows where it is not selected: its tiled cells, and the glyphs of the rest.
    struct LinePaint {
        QList<Cells> cells;
        QList<QGlyphRun> text;
    };
    // The tiled characters of a font's glyphs, by glyph (0 for none).
    struct TiledGlyphs {
        QRawFont font;
        std::vector<char16_t> characters;
    };

    CellTiles& tiles();
    LinePaint paintOf(const QTextLine& line, QPointF offset, const QList<QTextLayout::FormatRange>& selections,
                      CellTiles& known);
    TiledGlyphs& glyphsOf(const QRawFont& font);

    // The tiles for the last font, margin, ink and paper (the box's ground where it is one colour), and the
    // tiled glyphs of the fonts that drew their characters.
    struct Known {
        QFont font;
        qreal margin;
        QColor ink;
        std::optional<QColor> paper;
        CellTiles tiles;
        std::vector<TiledGlyphs> glyphs;
    };
    std::optional<Known> m_known;
};
