#include "credits/cell_fills.h"
#include "platform/ui/system_look.h"

#include <QPainter>
#include <QtTest>

#include <optional>

namespace {

const QColor Ink(10, 20, 30);

// A picture of cells ('x' ink, '.' clear) in the pixels of a cell of size cell: each letter is a quarter
// of the cell, two across and two down.
using Quarters = QString;

// An image of columns by rows cells of grid, filled with brush from the painter's brush origin, as the box
// fills its cells.
QImage Filled(const QBrush& brush, const CellGrid& grid, int columns, int rows)
{
    QImage image(grid.corner.x() + columns * grid.cell.width(), grid.corner.y() + rows * grid.cell.height(),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter(&image).fillRect(image.rect(), brush);
    return image;
}

} // namespace

class tst_CellFills : public QObject {
    Q_OBJECT
private slots:
    void gridOfTheCreditsFont();
    void gridOf_data();
    void gridOf();
    void tilesOf_data();
    void tilesOf();
    void halvesFillTheirHalvesOfEveryCell_data();
    void halvesFillTheirHalvesOfEveryCell();
    void shadesHoldTheirShareInEveryRowAndColumn_data();
    void shadesHoldTheirShareInEveryRowAndColumn();
    void aTileIsKept();
};

// The credits box's font is hinted fully, so its cells are whole pixels and tile.
void tst_CellFills::gridOfTheCreditsFont()
{
    const QFontMetricsF metrics(platform::OemFont(6, true));
    const std::optional<CellGrid> grid = GridOf(metrics, 4);
    QVERIFY(grid);
    QCOMPARE(grid->cell.width(), metrics.horizontalAdvance(QChar(u'█')));
    QVERIFY(grid->cell.height() >= metrics.ascent() + metrics.descent());
    QVERIFY(grid->cell.height() < metrics.ascent() + metrics.descent() + 1);
    QCOMPARE(grid->corner, QPoint(4, 0));
    QVERIFY(grid->stroke >= 1);
    QVERIFY(3 * grid->stroke <= qMax(3, qMin(grid->cell.width(), grid->cell.height()) - 2));
}

void tst_CellFills::gridOf_data()
{
    QTest::addColumn<qreal>("margin");
    QTest::addColumn<bool>("found");
    QTest::newRow("no margin") << qreal(0) << true;
    QTest::newRow("a whole margin") << qreal(7) << true;
    // Tiles laid from a fraction of a pixel would blur or leave seams.
    QTest::newRow("half a pixel") << qreal(4.5) << false;
    QTest::newRow("a sliver of a pixel") << qreal(4.001) << false;
}

void tst_CellFills::gridOf()
{
    QFETCH(qreal, margin);
    QFETCH(bool, found);
    const std::optional<CellGrid> grid = GridOf(QFontMetricsF(platform::OemFont(6, true)), margin);
    QCOMPARE(grid.has_value(), found);
    if (grid)
        QCOMPARE(grid->corner, QPoint(qRound(margin), 0));
}

void tst_CellFills::tilesOf_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<bool>("withGrid");
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<int>("stroke");
    QTest::addColumn<bool>("tiled");
    const QSize cell(8, 16);
    QTest::newRow("a letter") << QStringLiteral("A") << true << cell << 1 << false;
    QTest::newRow("below the box characters") << QStringLiteral("\u24ff") << true << cell << 1 << false;
    QTest::newRow("above the shades") << QStringLiteral("\u2594") << true << cell << 1 << false;
    QTest::newRow("a full block without a grid") << QStringLiteral("█") << false << cell << 1 << true;
    QTest::newRow("a shade without a grid") << QStringLiteral("▒") << false << cell << 1 << true;
    QTest::newRow("a half without a grid") << QStringLiteral("▀") << false << cell << 1 << false;
    QTest::newRow("a box line without a grid") << QStringLiteral("║") << false << cell << 1 << false;
    QTest::newRow("a half on a grid") << QStringLiteral("▐") << true << cell << 1 << true;
    QTest::newRow("a box line on a grid") << QStringLiteral("╬") << true << cell << 2 << true;
    QTest::newRow("a box line in a cell too narrow for a double line") << QStringLiteral("─") << true << QSize(5, 10) << 2 << false;
    // Block elements that code page 437 lacks are left to the font.
    QTest::newRow("a lower eighth") << QStringLiteral("▁") << true << cell << 1 << false;
    QTest::newRow("a heavy line") << QStringLiteral("━") << true << cell << 1 << false;
}

void tst_CellFills::tilesOf()
{
    QFETCH(QString, character);
    QFETCH(bool, withGrid);
    QFETCH(QSize, cell);
    QFETCH(int, stroke);
    QFETCH(bool, tiled);
    CellTiles tiles(Ink, std::nullopt, withGrid ? std::optional(CellGrid {cell, QPoint(), stroke}) : std::nullopt);
    QCOMPARE(tiles.of(character.at(0).unicode()) != nullptr, tiled);
}

void tst_CellFills::halvesFillTheirHalvesOfEveryCell_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<Quarters>("quarters");
    QTest::newRow("upper half") << QStringLiteral("▀") << QSize(8, 16) << QPoint() << Quarters("xx..");
    QTest::newRow("lower half") << QStringLiteral("▄") << QSize(8, 16) << QPoint() << Quarters("..xx");
    QTest::newRow("left half") << QStringLiteral("▌") << QSize(8, 16) << QPoint() << Quarters("x.x.");
    QTest::newRow("right half") << QStringLiteral("▐") << QSize(8, 16) << QPoint() << Quarters(".x.x");
    // The box's text starts at its margin: the cells lie off the brushes' origin.
    QTest::newRow("right half, cells off the origin") << QStringLiteral("▐") << QSize(8, 16) << QPoint(3, 0) << Quarters(".x.x");
    QTest::newRow("lower half, cells off the origin") << QStringLiteral("▄") << QSize(8, 16) << QPoint(5, 7) << Quarters("..xx");
    QTest::newRow("right half, odd cells off the origin") << QStringLiteral("▐") << QSize(7, 13) << QPoint(4, 0) << Quarters(".x.x");
}

// A half fills its half of every cell of the grid, wherever the grid lies from the brush origin: the
// picture's quarters, read on the pixels of each quarter that lie wholly in it.
void tst_CellFills::halvesFillTheirHalvesOfEveryCell()
{
    QFETCH(QString, character);
    QFETCH(QSize, cell);
    QFETCH(QPoint, corner);
    QFETCH(Quarters, quarters);
    const CellGrid grid {cell, corner, 1};
    CellTiles tiles(Ink, std::nullopt, grid);
    const QBrush* brush = tiles.of(character.at(0).unicode());
    QVERIFY(brush);
    const QImage image = Filled(*brush, grid, 3, 2);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QPoint origin = corner + QPoint(column * cell.width(), row * cell.height());
            for (int y = 0; y < cell.height(); ++y) {
                for (int x = 0; x < cell.width(); ++x) {
                    // The middle pixel of an odd cell goes to either half.
                    if (2 * x + 1 == cell.width() || 2 * y + 1 == cell.height())
                        continue;
                    const bool inked = quarters.at(2 * (2 * y >= cell.height()) + (2 * x >= cell.width())) == u'x';
                    const QRgb pixel = image.pixel(origin + QPoint(x, y));
                    QVERIFY2(inked ? pixel == Ink.rgb() : qAlpha(pixel) == 0,
                             qPrintable(QStringLiteral("cell %1, %2 at %3, %4").arg(column).arg(row).arg(x).arg(y)));
                }
            }
        }
    }
}

void tst_CellFills::shadesHoldTheirShareInEveryRowAndColumn_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<int>("quarters");
    QTest::newRow("light") << QStringLiteral("░") << 1;
    QTest::newRow("medium") << QStringLiteral("▒") << 2;
    QTest::newRow("dark") << QStringLiteral("▓") << 3;
    QTest::newRow("full") << QStringLiteral("█") << 4;
}

// Shaded cells show no line of their own: every row and column of four pixels holds the same share of ink,
// and every pixel is ink or clear.
void tst_CellFills::shadesHoldTheirShareInEveryRowAndColumn()
{
    QFETCH(QString, character);
    QFETCH(int, quarters);
    const CellGrid grid {QSize(8, 16), QPoint(3, 0), 1};
    CellTiles tiles(Ink, std::nullopt, grid);
    const QBrush* brush = tiles.of(character.at(0).unicode());
    QVERIFY(brush);
    const QImage image = Filled(*brush, grid, 2, 1);
    const auto inkIn = [&](QPoint from, QPoint step) {
        int count = 0;
        for (int i = 0; i < 4; ++i) {
            const QRgb pixel = image.pixel(from + i * step);
            if (pixel == Ink.rgb())
                ++count;
            else if (qAlpha(pixel) != 0)
                return -1;
        }
        return count;
    };
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x + 4 <= image.width(); ++x)
            QCOMPARE(inkIn(QPoint(x, y), QPoint(1, 0)), quarters);
    }
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y + 4 <= image.height(); ++y)
            QCOMPARE(inkIn(QPoint(x, y), QPoint(0, 1)), quarters);
    }
}

// The box keeps the brushes of its cells while it paints: asked again, a character's brush is the one made first.
void tst_CellFills::aTileIsKept()
{
    CellTiles tiles(Ink, std::nullopt, CellGrid {QSize(8, 16), QPoint(), 1});
    const QBrush* first = tiles.of(u'▄');
    QVERIFY(first);
    tiles.of(u'▀');
    QCOMPARE(tiles.of(u'▄'), first);
}

QTEST_MAIN(tst_CellFills)
#include "tst_cell_fills.moc"
