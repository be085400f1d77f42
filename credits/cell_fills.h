#pragma once

#include <QColor>
#include <QList>
#include <QStringView>
#include <QTextLayout>

// The full blocks and the shades of a line (U+2588, U+2591 to U+2593) as the backgrounds of their
// character cells, in ink, with their glyphs drawn transparent: a background fills its cell from line to
// line and from cell to cell, where a font's glyph leaves a light line between two text lines and a seam
// between two cells. The characters stay in the text. A run of equal characters is one range. The half
// and eighth blocks, which fill only a part of a cell, are left to the font: a part of a cell has no
// place that a brush could know once the box scrolls.
QList<QTextLayout::FormatRange> CellFills(QStringView line, const QColor& ink);
