#pragma once

#include "credits/cell_fills.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPlainTextEdit>
#include <QRawFont>
#include <QTextLayout>

#include <optional>
#include <utility>
#include <vector>

class QTextBlock;

// The box of the credits text: a plain text edit whose document is laid out by CreditsLayout, and which
// draws the block elements and box-drawing characters as the tiles of their cells (CellTiles) in its text
// colour where it paints the text: in the shown lines alone, each cell's tile chosen by the glyph that the
// font draws there, so that nothing kept for the tiles grows with the text. Selected characters show as
// selected text, art or not, and the caret shows over art as over text.
class CreditsBox : public QPlainTextEdit {
public:
    explicit CreditsBox(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A run of cells of one tile on a line, and how far across their glyphs draw.
    struct Cells {
        QRect rect;
        const QBrush* brush;
        std::pair<int, int> ink;
    };
    // A tiled character's glyph in a font, and how far across it draws from its pen's position.
    struct Glyph {
        char16_t character;
        std::pair<qreal, qreal> ink;
    };

    CellTiles& tiles();
    // The tiled cells of line, but for the selected ones.
    QList<Cells> cellsOf(const QTextLine& line, QPointF offset, const QList<QTextLayout::FormatRange>& selections);
    const QHash<quint32, Glyph>& glyphsOf(const QRawFont& font);

    // The tiles for the last font, margin and ink, and the tiled glyphs of the fonts that drew their characters.
    struct Known {
        QFont font;
        qreal margin;
        QColor ink;
        CellTiles tiles;
        std::vector<std::pair<QRawFont, QHash<quint32, Glyph>>> glyphs;
    };
    std::optional<Known> m_known;
};
