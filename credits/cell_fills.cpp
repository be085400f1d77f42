#include "credits/cell_fills.h"

#include <QBrush>
#include <QImage>

#include <optional>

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

// What draws c's cell, or nothing when the font draws it.
std::optional<QBrush> CellBrush(char16_t c, const QColor& ink)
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
        return std::nullopt;
    }
}

} // namespace

QList<QTextLayout::FormatRange> CellFills(QStringView line, const QColor& ink)
{
    QList<QTextLayout::FormatRange> fills;
    qsizetype i = 0;
    while (i < line.size()) {
        const char16_t c = line[i].unicode();
        const std::optional<QBrush> brush = CellBrush(c, ink);
        qsizetype end = i + 1;
        if (!brush) {
            i = end;
            continue;
        }
        while (end < line.size() && line[end] == c)
            ++end;
        QTextCharFormat format;
        format.setBackground(*brush);
        format.setForeground(QColor(Qt::transparent));
        fills.append({int(i), int(end - i), format});
        i = end;
    }
    return fills;
}
