#pragma once

#include <QBrush>
#include <QColor>
#include <QFontMetricsF>
#include <QPoint>
#include <QSize>

#include <array>
#include <bitset>
#include <optional>

// Where the character cells of a box lie, in whole pixels: their size, and the top left corner of one of
// them from the origin of the painter's brushes. Lines and cells follow each other in these steps. stroke
// is the width of the font's lines, at least 1.
struct CellGrid {
    QSize cell;
    QPoint corner;
    int stroke = 1;
};

// The grid of a font's cells in lines that start margin pixels from the brush origin across and a whole
// number of lines from it down, each as high as the font's ascent and descent rounded up: nothing where
// the font's advance or the margin is not a whole number of pixels.
std::optional<CellGrid> GridOf(const QFontMetricsF& metrics, qreal margin);

// What draws the block elements (U+2580 to U+2593, as code page 437 has them: the full block, the upper,
// lower, left and right halves and the shades) and code page 437's box-drawing characters (ArmsOf) in
// their character cells, in ink: brushes that fill a cell from line to line and from cell to cell, where a
// font's glyph leaves a light line between two text lines and a seam between two cells. A half and a box
// character are tiles of the size of a cell laid on grid; without a grid, they are left to the font.
// Each is made the first time a cell shows its character, and kept. Given an opaque paper, the tiles are
// opaque, inked on it: they cover their cells whole, whatever was drawn there.
class CellTiles {
public:
    CellTiles(const QColor& ink, const std::optional<QColor>& paper, const std::optional<CellGrid>& grid);

    // The brush of c's cell, or nothing where the font draws c.
    const QBrush* of(char16_t c);
    // Whether the tiles are opaque, inked on paper.
    bool opaque() const { return m_paper.has_value(); }

    static constexpr char16_t First = u'\u2500';
    static constexpr char16_t Last = u'\u2593';

private:
    QColor m_ink;
    std::optional<QColor> m_paper;
    std::optional<CellGrid> m_grid;
    std::array<std::optional<QBrush>, Last - First + 1> m_brushes;
    std::bitset<Last - First + 1> m_made;
};
