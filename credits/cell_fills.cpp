#include "credits/cell_fills.h"

#include <QBrush>
#include <QImage>

namespace {

// A shade as a tile of ink and clear pixels whose every row and column holds the same share of ink, so
// that shaded cells show no line of their own: a quarter, a half or three quarters of the pixels. The
// plain text edit sets the brush origin to its content, so the tiles scroll with the text.
struct Shade {
    const char* rows[4];
};

constexpr Shade Light {{"x...", "..x.", ".x..", "...x"}};
constexpr Shade Medium {{"x.x.", ".x.x", "x.x.", ".x.x"}};
constexpr Shade Dark {{".xxx", "xx.x", "x.xx", "xxx."}};

QBrush ShadeBrush(const Shade& shade, const QColor& ink)
{
    QImage tile(4, 4, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < tile.height(); ++y) {
        for (int x = 0; x < tile.width(); ++x)
            tile.setPixelColor(x, y, shade.rows[y][x] == 'x' ? ink : QColor(Qt::transparent));
    }
    return QBrush(tile);
}

// The part of a cell of size that a half block inks. The two halves of a cell part at the same pixel, so
// that a lower half over an upper one, or a right half beside a left one, is solid.
std::optional<QRect> HalfOf(char16_t c, QSize size)
{
    const int w = size.width();
    const int h = size.height();
    switch (c) {
    case u'\u2580':
        return QRect(0, 0, w, h / 2);
    case u'\u2584':
        return QRect(0, h / 2, w, h - h / 2);
    case u'\u258C':
        return QRect(0, 0, w / 2, h);
    case u'\u2590':
        return QRect(w / 2, 0, w - w / 2, h);
    default:
        return std::nullopt;
    }
}

int Modulo(int a, int b)
{
    return (a % b + b) % b;
}

// A cell with its inked part, as a tile that the painter repeats from its brush origin: laid so that each
// repetition covers one cell of the grid.
QBrush HalfBrush(const QRect& inked, const QColor& ink, const CellGrid& grid)
{
    const QSize cell = grid.cell;
    QImage tile(cell, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            const QPoint inCell(Modulo(x - grid.corner.x(), cell.width()), Modulo(y - grid.corner.y(), cell.height()));
            tile.setPixelColor(x, y, inked.contains(inCell) ? ink : QColor(Qt::transparent));
        }
    }
    return QBrush(tile);
}

// What draws c's cell, or nothing when the font draws it.
std::optional<QBrush> CellBrush(char16_t c, const QColor& ink, const std::optional<CellGrid>& grid)
{
    switch (c) {
    case u'\u2588':
        return QBrush(ink);
    case u'\u2591':
        return ShadeBrush(Light, ink);
    case u'\u2592':
        return ShadeBrush(Medium, ink);
    case u'\u2593':
        return ShadeBrush(Dark, ink);
    default:
        break;
    }
    if (!grid)
        return std::nullopt;
    const std::optional<QRect> half = HalfOf(c, grid->cell);
    if (!half)
        return std::nullopt;
    return HalfBrush(*half, ink, *grid);
}

constexpr char16_t FirstBlock = u'\u2580';

} // namespace

CellFormats::CellFormats(const QColor& ink, const std::optional<CellGrid>& grid)
{
    for (std::size_t i = 0; i < m_formats.size(); ++i) {
        const std::optional<QBrush> brush = CellBrush(char16_t(FirstBlock + i), ink, grid);
        if (!brush)
            continue;
        QTextCharFormat format;
        format.setBackground(*brush);
        format.setForeground(QColor(Qt::transparent));
        m_formats[i] = format;
    }
}

const QTextCharFormat* CellFormats::of(char16_t c) const
{
    const std::size_t i = std::size_t(c - FirstBlock);
    return c >= FirstBlock && i < m_formats.size() && m_formats[i] ? &*m_formats[i] : nullptr;
}

QList<QTextLayout::FormatRange> CellFills(QStringView line, const CellFormats& formats)
{
    QList<QTextLayout::FormatRange> fills;
    qsizetype i = 0;
    while (i < line.size()) {
        const char16_t c = line[i].unicode();
        const QTextCharFormat* format = formats.of(c);
        qsizetype end = i + 1;
        if (format) {
            while (end < line.size() && line[end] == c)
                ++end;
            fills.append({int(i), int(end - i), *format});
        }
        i = end;
    }
    return fills;
}
