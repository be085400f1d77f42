#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QStringView>
#include <QTextLayout>

#include <optional>

// Where the character cells of a box lie, in whole pixels: their size, and the top left corner of one of
// them from the origin of the painter's brushes. Lines and cells follow each other in these steps.
struct CellGrid {
    QSize cell;
    QPoint corner;
};

// The block elements of a line (U+2580 to U+2593, as code page 437 has them: the full block, the upper,
// lower, left and right halves and the shades) as the backgrounds of their character cells, in ink, with
// their glyphs drawn transparent: a background fills its cell from line to line and from cell to cell,
// where a font's glyph leaves a light line between two text lines and a seam between two cells. The
// characters stay in the text. A run of equal characters is one range. A half is a tile of the size of a
// cell laid on grid; without a grid, the halves are left to the font.
QList<QTextLayout::FormatRange> CellFills(QStringView line, const QColor& ink, const std::optional<CellGrid>& grid);
