#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QStringView>
#include <QTextLayout>

#include <array>
#include <optional>

// Where the character cells of a box lie, in whole pixels: their size, and the top left corner of one of
// them from the origin of the painter's brushes. Lines and cells follow each other in these steps. stroke
// is the width of the font's lines, at least 1.
struct CellGrid {
    QSize cell;
    QPoint corner;
    int stroke = 1;
};

// The formats that draw the block elements (U+2580 to U+2593, as code page 437 has them: the full block,
// the upper, lower, left and right halves and the shades) and code page 437's box-drawing characters
// (ArmsOf) as the backgrounds of their character cells, in ink, with their glyphs drawn transparent: a
// background fills its cell from line to line and from cell to cell, where a font's glyph leaves a light
// line between two text lines and a seam between two cells. A half and a box character are tiles of the
// size of a cell laid on grid; without a grid, they are left to the font.
// They are made once for an ink and a grid, and every line's ranges share them: the document keeps one
// format for each, where a brush of each range's own would be compared with all the others, image by image.
class CellFormats {
public:
    CellFormats(const QColor& ink, const std::optional<CellGrid>& grid);

    // The format of c's cell, or nothing where the font draws c.
    const QTextCharFormat* of(char16_t c) const;

private:
    std::array<std::optional<QTextCharFormat>, 0x2593 - 0x2500 + 1> m_formats;
};

// The block elements and box-drawing characters of a line in their cells' formats. The characters stay in the text. A run of equal
// characters is one range.
QList<QTextLayout::FormatRange> CellFills(QStringView line, const CellFormats& formats);
