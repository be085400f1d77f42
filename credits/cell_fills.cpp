#include "credits/cell_fills.h"

#include "credits/box_arms.h"
#include "credits/box_tile.h"

#include <QBrush>
#include <QImage>
#include <QPainter>

namespace {

// A shade as a tile of ink and clear pixels whose every row and column holds the same share of ink, so
// that shaded cells show no line of their own: a quarter, a half or three quarters of the pixels. The
// box sets the brush origin to its content, so the tiles scroll with the text.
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

// A cell's tile as a tile that the painter repeats from its brush origin: laid so that each repetition
// covers one cell of the grid.
QBrush GridBrush(const QImage& cellTile, const CellGrid& grid)
{
    const QSize cell = grid.cell;
    QImage tile(cell, QImage::Format_ARGB32_Premultiplied);
    const QPoint shift(Modulo(grid.corner.x(), cell.width()), Modulo(grid.corner.y(), cell.height()));
    QPainter painter(&tile);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QPoint& at : {QPoint(0, 0), QPoint(-1, 0), QPoint(0, -1), QPoint(-1, -1)})
        painter.drawImage(shift + QPoint(at.x() * cell.width(), at.y() * cell.height()), cellTile);
    return QBrush(tile);
}

// A cell with its inked part.
QImage HalfTile(const QRect& inked, const QColor& ink, QSize cell)
{
    QImage tile(cell, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    QPainter(&tile).fillRect(inked, ink);
    return tile;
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
    if (const std::optional<QRect> half = HalfOf(c, grid->cell))
        return GridBrush(HalfTile(*half, ink, grid->cell), *grid);
    // A double line needs three lines' width; a cell too small for it is left to the font.
    const bool roomForBoxLines = 3 * grid->stroke <= qMin(grid->cell.width(), grid->cell.height());
    if (const std::optional<BoxArms> arms = ArmsOf(c); arms && roomForBoxLines)
        return GridBrush(BoxTile(*arms, grid->cell, grid->stroke, ink), *grid);
    return std::nullopt;
}

// The brush laid on paper, in an image without alpha, which the painter copies rather than blends.
QBrush OnPaper(const QBrush& brush, const QColor& paper)
{
    if (brush.style() == Qt::SolidPattern && brush.color().alpha() == 255)
        return brush;
    QImage tile(brush.style() == Qt::TexturePattern ? brush.textureImage().size() : QSize(1, 1), QImage::Format_RGB32);
    tile.fill(paper);
    QPainter(&tile).fillRect(tile.rect(), brush);
    return QBrush(tile);
}

} // namespace

std::optional<CellGrid> GridOf(const QFontMetricsF& metrics, qreal margin)
{
    // A fully hinted font rounds its advance.
    const qreal advance = metrics.horizontalAdvance(QChar(u'\u2588'));
    const auto whole = [](qreal value) { return value == qreal(qRound(value)); };
    if (advance <= 0 || !whole(advance) || !whole(margin))
        return std::nullopt;
    const QSize cell(qRound(advance), qCeil(metrics.ascent() + metrics.descent()));
    // A box line as wide as the font draws its own │; two of them and their gap fit a cell, with room
    // beside them where the cell has it, so that two cells' double lines do not touch.
    const qreal drawn = metrics.boundingRect(QChar(u'\u2502')).width();
    const int room = qMin(cell.width(), cell.height());
    const int stroke = qBound(1, qRound(drawn > 0 ? drawn : metrics.lineWidth()), qMax(1, (room - 2) / 3));
    return CellGrid {cell, QPoint(qRound(margin), 0), stroke};
}

CellTiles::CellTiles(const QColor& ink, const std::optional<QColor>& paper, const std::optional<CellGrid>& grid)
    : m_ink(ink)
    , m_paper(paper && paper->alpha() == 255 ? paper : std::nullopt)
    , m_grid(grid)
{
}

const QBrush* CellTiles::of(char16_t c)
{
    if (c < First || c > Last)
        return nullptr;
    const std::size_t i = std::size_t(c - First);
    if (!m_made[i]) {
        m_brushes[i] = CellBrush(c, m_ink, m_grid);
        if (m_brushes[i] && m_paper)
            m_brushes[i] = OnPaper(*m_brushes[i], *m_paper);
        m_made[i] = true;
    }
    return m_brushes[i] ? &*m_brushes[i] : nullptr;
}
