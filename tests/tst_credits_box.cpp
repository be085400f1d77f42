#include "credits/box_arms.h"

#include "credits_fixture.h"
#include "ink_runs.h"

#include <QApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>

#include <memory>

namespace {

// The pixels of the box's text, as it shows them.
QImage Drawn(const QPlainTextEdit& box)
{
    return box.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where the characters first to last (exclusive) of a line of the box lie, the line's full height.
QRectF CellsOf(const QPlainTextEdit& box, int line, int first, int last)
{
    QTextCursor cursor(box.document()->findBlockByNumber(line));
    cursor.setPosition(cursor.block().position() + first);
    const QRect start = box.cursorRect(cursor);
    cursor.setPosition(cursor.block().position() + last);
    const QRect end = box.cursorRect(cursor);
    return QRectF(QPointF(start.left(), start.top()), QPointF(end.left(), start.bottom() + 1));
}

// A box line of some art that runs straight from one cell to another, through the cells between them: down
// a column from line to line, or along a line from column to column.
struct BoxLine {
    Qt::Orientation orientation;
    int at; // the column of a vertical line, the line of a horizontal one
    int from;
    int to;
    Arm kind;
};

using BoxLines = QList<BoxLine>;

} // namespace

Q_DECLARE_METATYPE(BoxLines)

namespace {

// The whole pixels within area, which its edges leave untouched.
QRect InnerPixels(const QRectF& area)
{
    return QRect(QPoint(qCeil(area.left()) + 1, qCeil(area.top()) + 1),
                 QPoint(qFloor(area.right()) - 2, qFloor(area.bottom()) - 2));
}

} // namespace

class tst_CreditsBox : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void blockArtIsSolid_data();
    void blockArtIsSolid();
    void halfBlocksFillTheirHalves_data();
    void halfBlocksFillTheirHalves();
    void boxLinesJoin();
    void boxLinesRunUnbroken_data();
    void boxLinesRunUnbroken();
    void artDrawsNothingBeyondItsCells_data();
    void artDrawsNothingBeyondItsCells();
    void caretAndSelectionShowOverArt();
    void textBesideArtIsDrawnAsQtDrawsIt();

private:
    std::unique_ptr<CreditsFixture> m_credits;
};

void tst_CreditsBox::init()
{
    m_credits = std::make_unique<CreditsFixture>();
    QVERIFY(m_credits->isValid());
}

void tst_CreditsBox::cleanup()
{
    m_credits.reset();
}

void tst_CreditsBox::blockArtIsSolid_data()
{
    QTest::addColumn<QByteArray>("art");
    QTest::addColumn<double>("ink");
    const QByteArray row(8, '\xdb');
    QTest::newRow("full blocks") << row + "\r\n" + row + "\r\n" + row << 1.0;
    QTest::newRow("dark shade") << QByteArray(8, '\xb2') + "\r\n" + QByteArray(8, '\xb2') << 0.75;
    QTest::newRow("medium shade") << QByteArray(8, '\xb1') + "\r\n" + QByteArray(8, '\xb1') << 0.5;
    QTest::newRow("light shade") << QByteArray(8, '\xb0') + "\r\n" + QByteArray(8, '\xb0') << 0.25;
}

// Rows of DOS block characters are as solid as on a DOS screen: no light line between two text lines
// and no seam between two cells. Every pixel row and every pixel column of the art holds its share of
// ink, and every pixel is ink or the box's background, the glyphs' soft edges drawn nowhere.
void tst_CreditsBox::blockArtIsSolid()
{
    QFETCH(QByteArray, art);
    QFETCH(double, ink);
    m_credits->write("\r\n" + art + "\r\n");
    QPlainTextEdit* box = m_credits->show();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowExposed(m_credits->window()));
    const int lines = int(art.count('\n')) + 1;
    const QRectF first = CellsOf(*box, 1, 0, 8);
    const QRectF last = CellsOf(*box, lines, 0, 8);
    const QRect area = InnerPixels(QRectF(first.topLeft(), last.bottomRight()));
    QVERIFY2(area.height() > 2 && area.width() > 8, "the art has no room on the screen");

    const QImage drawn = Drawn(*box);
    const QRgb inkColour = box->palette().color(QPalette::Text).rgb();
    const QRgb background = box->palette().color(QPalette::Base).rgb();
    QList<int> inkInRow(area.height()), inkInColumn(area.width());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = drawn.pixel(x, y);
            QVERIFY2(pixel == inkColour || pixel == background,
                     qPrintable(QStringLiteral("a pixel of another colour at %1, %2: %3").arg(x).arg(y).arg(pixel, 8, 16)));
            if (pixel == inkColour) {
                ++inkInRow[y - area.top()];
                ++inkInColumn[x - area.left()];
            }
        }
    }
    // A tile of the shades spans four pixels; each row and column holds its share to within one of them.
    const auto holdsItsShare = [ink](const QList<int>& counts, int length) {
        return std::all_of(counts.cbegin(), counts.cend(), [&](int count) {
            return qAbs(count - ink * length) <= (ink == 1.0 ? 0.0 : 0.15 * length + 1);
        });
    };
    QVERIFY2(holdsItsShare(inkInRow, area.width()), qPrintable(QStringLiteral("ink in each pixel row: %1").arg(
                                                          QDebug::toString(inkInRow))));
    QVERIFY2(holdsItsShare(inkInColumn, area.height()), qPrintable(QStringLiteral("ink in each pixel column: %1").arg(
                                                            QDebug::toString(inkInColumn))));
}

void tst_CreditsBox::halfBlocksFillTheirHalves_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("scrolledBy");
    QTest::addColumn<QByteArray>("art");
    QTest::addColumn<QStringList>("halves");

    const QByteArray upper("\xdf\xdf\xdf\xdf"), lower("\xdc\xdc\xdc\xdc");
    const QByteArray rightLeft("\xde\xdd\xde\xdd");
    const QStringList lowerOverUpper {"........", "xxxxxxxx", "xxxxxxxx", "........"};
    QTest::newRow("lower halves over upper halves") << QByteArray() << 0 << lower + "\r\n" + upper << lowerOverUpper;
    QTest::newRow("upper halves over lower halves")
        << QByteArray() << 0 << upper + "\r\n" + lower << QStringList {"xxxxxxxx", "........", "........", "xxxxxxxx"};
    QTest::newRow("right halves beside left halves")
        << QByteArray() << 0 << rightLeft + "\r\n" + rightLeft << QStringList(4, QStringLiteral(".xx..xx."));
    QTest::newRow("halves beside full blocks")
        << QByteArray() << 0 << QByteArray("\xdb\xdd\xde\xdb\r\n\xdf\xdb\xdb\xdc")
        << QStringList {"xxx..xxx", "xxx..xxx", "xxxxxx..", "..xxxxxx"};
    // The box moves its brushes with its text: the halves stay on their cells at every scroll position,
    // a line that wraps scrolled part of the way included.
    QTest::newRow("scrolled by whole lines")
        << QByteArray("\r\n").repeated(5) << 3 << lower + "\r\n" + upper << lowerOverUpper;
    QTest::newRow("scrolled into a line that wraps")
        << QByteArray("greets ").repeated(60) + "\r\n" << 2 << lower + "\r\n" + upper << lowerOverUpper;
}

// Half blocks fill exactly their halves of their cells, in ink, with no seam to the next cell or line: the
// drawn art matches its picture in half cells ('x' ink, '.' the background) pixel for pixel. Where a cell
// is an odd number of pixels, the pixels on its middle may be either.
void tst_CreditsBox::halfBlocksFillTheirHalves()
{
    QFETCH(QByteArray, before);
    QFETCH(int, scrolledBy);
    QFETCH(QByteArray, art);
    QFETCH(QStringList, halves);
    QPlainTextEdit* box = m_credits->showArtScrolled(before, art, scrolledBy);
    QVERIFY(box);

    const int firstLine = int(before.count('\n')) + 1;
    const int lines = int(halves.size()) / 2;
    const int cells = int(halves.first().size()) / 2;
    const QRectF area = CellsOf(*box, firstLine, 0, cells).united(CellsOf(*box, firstLine + lines - 1, 0, cells));
    const QRect pixels = area.toRect();
    // Lines and cells follow each other in whole pixels, which the halves' tiles need.
    QVERIFY2(pixels.width() % cells == 0 && pixels.height() % lines == 0, "the cells are not whole pixels");
    const QSize cell(pixels.width() / cells, pixels.height() / lines);
    QVERIFY(box->viewport()->rect().contains(pixels));

    const QImage drawn = Drawn(*box);
    const QRgb inkColour = box->palette().color(QPalette::Text).rgb();
    const QRgb background = box->palette().color(QPalette::Base).rgb();
    // Which half of its cell a pixel lies in, 0 or 1, or -1 on the middle of an odd cell.
    const auto halfOf = [](int pixel, int length) {
        const int twice = 2 * (pixel % length) + 1;
        return twice == length ? -1 : twice < length ? 0 : 1;
    };
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb pixel = drawn.pixel(pixels.left() + x, pixels.top() + y);
            const int column = halfOf(x, cell.width());
            const int row = halfOf(y, cell.height());
            const QString where = QStringLiteral("at %1, %2 of the art (cells of %3 x %4)")
                                      .arg(x).arg(y).arg(cell.width()).arg(cell.height());
            QVERIFY2(pixel == inkColour || pixel == background,
                     qPrintable(QStringLiteral("a pixel of another colour %1: %2").arg(where).arg(pixel, 8, 16)));
            if (column < 0 || row < 0)
                continue;
            const bool inked = halves[2 * (y / cell.height()) + row][2 * (x / cell.width()) + column] == u'x';
            QVERIFY2((pixel == inkColour) == inked,
                     qPrintable(QStringLiteral("%1 %2").arg(inked ? "no ink" : "ink", where)));
        }
    }
}

// The lines of a box join: down the sides every pixel row holds ink from the corner above to the corner
// below, and along the top and the bottom every pixel column between the corners does.
void tst_CreditsBox::boxLinesJoin()
{
    m_credits->write("\r\n\xda\xc4\xc4\xc4\xbf\r\n\xb3   \xb3\r\n\xb3   \xb3\r\n\xc0\xc4\xc4\xc4\xd9\r\n");
    QPlainTextEdit* box = m_credits->show();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowExposed(m_credits->window()));
    const QImage drawn = Drawn(*box);
    const QRgb background = box->palette().color(QPalette::Base).rgb();
    const auto inked = [&](const QRect& pixels) {
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                if (drawn.pixel(x, y) != background)
                    return true;
            }
        }
        return false;
    };
    for (const int column : {0, 4}) {
        const QRectF corner = CellsOf(*box, 1, column, column + 1);
        const QRectF lowerCorner = CellsOf(*box, 4, column, column + 1);
        for (int y = qFloor(corner.bottom()) - 2; y <= qCeil(lowerCorner.top()) + 2; ++y)
            QVERIFY2(inked(QRect(qFloor(corner.left()), y, qCeil(corner.width()), 1)),
                     qPrintable(QStringLiteral("a gap in the side at column %1, pixel row %2").arg(column).arg(y)));
    }
    for (const int line : {1, 4}) {
        const QRectF between = CellsOf(*box, line, 1, 4);
        for (int x = qFloor(between.left()) - 1; x <= qCeil(between.right()) + 1; ++x)
            QVERIFY2(inked(QRect(x, qFloor(between.top()), 1, qCeil(between.height()))),
                     qPrintable(QStringLiteral("a gap in line %1 at pixel column %2").arg(line).arg(x)));
    }
}

void tst_CreditsBox::boxLinesRunUnbroken_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("scrolledBy");
    QTest::addColumn<QByteArray>("art");
    QTest::addColumn<BoxLines>("lines");
    const auto box = [](Arm kind) {
        return BoxLines {{Qt::Horizontal, 0, 0, 4, kind}, {Qt::Horizontal, 3, 0, 4, kind},
                         {Qt::Vertical, 0, 0, 3, kind}, {Qt::Vertical, 4, 0, 3, kind}};
    };
    // Lines along the lines 0, 2 and 4 of a grid of three by three junctions, and down its columns 0, 2 and 4.
    const auto grid = [](Arm across, Arm down) {
        BoxLines lines;
        for (const int at : {0, 2, 4})
            lines << BoxLine {Qt::Horizontal, at, 0, 4, across} << BoxLine {Qt::Vertical, at, 0, 4, down};
        return lines;
    };
    const QByteArray singleBox("\xda\xc4\xc4\xc4\xbf\r\n\xb3   \xb3\r\n\xb3   \xb3\r\n\xc0\xc4\xc4\xc4\xd9");
    const QByteArray doubleBox("\xc9\xcd\xcd\xcd\xbb\r\n\xba   \xba\r\n\xba   \xba\r\n\xc8\xcd\xcd\xcd\xbc");
    const QByteArray column = QByteArray("\xba\r\n").repeated(5) + "\xba";
    QTest::newRow("a single box") << QByteArray() << 0 << singleBox << box(Arm::Single);
    QTest::newRow("a double box") << QByteArray() << 0 << doubleBox << box(Arm::Double);
    // ╒═╤═╕ ╞═╪═╡ ╘═╧═╛ with single lines down, and ╓─╥─╖ ╟─╫─╢ ╙─╨─╜ with double ones.
    QTest::newRow("double lines across single ones")
        << QByteArray() << 0
        << QByteArray("\xd5\xcd\xd1\xcd\xb8\r\n\xb3 \xb3 \xb3\r\n\xc6\xcd\xd8\xcd\xb5\r\n\xb3 \xb3 \xb3\r\n\xd4\xcd\xcf\xcd\xbe")
        << grid(Arm::Double, Arm::Single);
    QTest::newRow("single lines across double ones")
        << QByteArray() << 0
        << QByteArray("\xd6\xc4\xd2\xc4\xb7\r\n\xba \xba \xba\r\n\xc7\xc4\xd7\xc4\xb6\r\n\xba \xba \xba\r\n\xd3\xc4\xd0\xc4\xbd")
        << grid(Arm::Single, Arm::Double);
    QTest::newRow("a double column over six lines")
        << QByteArray() << 0 << column << BoxLines {{Qt::Vertical, 0, 0, 5, Arm::Double}};
    // The box moves its brushes with its text: the lines stay whole at every scroll position.
    QTest::newRow("a double box scrolled by whole lines")
        << QByteArray("\r\n").repeated(5) << 3 << doubleBox << box(Arm::Double);
    QTest::newRow("a double column scrolled into a line that wraps")
        << QByteArray("greets ").repeated(60) + "\r\n" << 2 << column << BoxLines {{Qt::Vertical, 0, 0, 5, Arm::Double}};
}

// Box lines run unbroken from cell to cell, across lines and columns: along each line of the art, the pixels
// that its line shows in a cell between its ends are ink all the way, from well inside the cell at one end
// to well inside the cell at the other. A single line shows as one line, a double one as two; and every
// pixel of the art is ink or the background, the glyphs' soft edges drawn nowhere.
void tst_CreditsBox::boxLinesRunUnbroken()
{
    QFETCH(QByteArray, before);
    QFETCH(int, scrolledBy);
    QFETCH(QByteArray, art);
    QFETCH(BoxLines, lines);
    QPlainTextEdit* box = m_credits->showArtScrolled(before, art, scrolledBy);
    QVERIFY(box);

    const QImage drawn = Drawn(*box);
    const QRgb ink = box->palette().color(QPalette::Text).rgb();
    const QRgb background = box->palette().color(QPalette::Base).rgb();
    const int firstLine = int(before.count('\n')) + 1;
    const auto cellAt = [&](int line, int column) {
        return CellsOf(*box, firstLine + line, column, column + 1).toRect();
    };
    for (const BoxLine& line : lines) {
        QVERIFY(line.to - line.from >= 2);
        const bool down = line.orientation == Qt::Vertical;
        const auto cellOf = [&](int step) { return down ? cellAt(step, line.at) : cellAt(line.at, step); };
        const QString name = QStringLiteral("the %1 line %2 %3").arg(down ? "vertical" : "horizontal").arg(down ? "in column" : "on line").arg(line.at);
        for (int step = line.from; step <= line.to; ++step) {
            const QRect cell = cellOf(step);
            QVERIFY2(box->viewport()->rect().contains(cell), qPrintable(name + ": off the screen"));
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    QVERIFY2(drawn.pixel(x, y) == ink || drawn.pixel(x, y) == background,
                             qPrintable(QStringLiteral("a pixel of another colour at %1, %2").arg(x).arg(y)));
                }
            }
        }
        // What the line shows across itself where it enters the first cell between its ends.
        const QRect between = cellOf(line.from + 1);
        const QList<QPair<int, int>> runs = down
            ? InkRuns(drawn, ink, Qt::Horizontal, between.top(), between.left(), between.right())
            : InkRuns(drawn, ink, Qt::Vertical, between.left(), between.top(), between.bottom());
        QVERIFY2(runs.size() == (line.kind == Arm::Double ? 2 : 1),
                 qPrintable(name + QStringLiteral(" shows as %1 lines").arg(runs.size())));
        const QRect start = cellOf(line.from);
        const QRect end = cellOf(line.to);
        const int depth = (down ? start.height() : start.width()) / 2 - 1;
        const int first = (down ? start.bottom() : start.right()) - depth + 1;
        const int last = (down ? end.top() : end.left()) + depth - 1;
        for (int along = first; along <= last; ++along) {
            for (const auto& run : runs) {
                for (int across = run.first; across <= run.second; ++across) {
                    const QPoint pixel = down ? QPoint(across, along) : QPoint(along, across);
                    QVERIFY2(drawn.pixel(pixel) == ink, qPrintable(QStringLiteral("%1 has a gap at %2, %3")
                                                                       .arg(name).arg(pixel.x()).arg(pixel.y())));
                }
            }
        }
    }
}

void tst_CreditsBox::artDrawsNothingBeyondItsCells_data()
{
    QTest::addColumn<QByteArray>("art");
    QTest::newRow("full blocks") << QByteArray(4, '\xdb');
    QTest::newRow("shades") << QByteArray("\xb0\xb1\xb2");
    QTest::newRow("half blocks") << QByteArray("\xdf\xdc\xdd\xde");
    QTest::newRow("single and double lines") << QByteArray("\xc4\xc4\xcd\xcd");
    QTest::newRow("corners and crossings") << QByteArray("\xda\xbf\xc5\xc9\xbc\xce");
}

// Art between blank lines and blanks leaves them blank: the font's glyphs of its characters, which may reach
// beyond their cells, are drawn nowhere.
void tst_CreditsBox::artDrawsNothingBeyondItsCells()
{
    QFETCH(QByteArray, art);
    m_credits->write("\r\n   " + art + "   \r\n\r\n");
    QPlainTextEdit* box = m_credits->show();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowExposed(m_credits->window()));
    // The caret out of the way.
    box->moveCursor(QTextCursor::End);
    const int columns = int(art.size()) + 6;
    const QRect cells = CellsOf(*box, 1, 3, 3 + int(art.size())).toAlignedRect();
    const QRect around = QRectF(QPointF(0, CellsOf(*box, 0, 0, 0).top()),
                                QPointF(CellsOf(*box, 1, 0, columns).right(), CellsOf(*box, 2, 0, 0).bottom())).toAlignedRect();
    QVERIFY(box->viewport()->rect().contains(around));

    const QImage drawn = Drawn(*box);
    const QRgb background = box->palette().color(QPalette::Base).rgb();
    for (int y = around.top(); y <= around.bottom(); ++y) {
        for (int x = around.left(); x <= around.right(); ++x) {
            QVERIFY2(cells.contains(x, y) || drawn.pixel(x, y) == background,
                     qPrintable(QStringLiteral("ink at %1, %2 outside the cells %3, %4 to %5, %6")
                                    .arg(x).arg(y).arg(cells.left()).arg(cells.top()).arg(cells.right()).arg(cells.bottom())));
        }
    }
}

// The caret shows on art wherever it stands, and selected art shows selected, while the art beside it stays
// solid.
void tst_CreditsBox::caretAndSelectionShowOverArt()
{
    // A caret that does not blink shows whenever the box is drawn.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    const auto restore = qScopeGuard([&] { QApplication::setCursorFlashTime(flashTime); });
    m_credits->write("line\r\n" + QByteArray(12, '\xdb') + "\r\n");
    QPlainTextEdit* box = m_credits->show();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowActive(m_credits->window()));
    const QRect art = InnerPixels(CellsOf(*box, 1, 0, 12));
    const QRgb ink = box->palette().color(QPalette::Text).rgb();
    const auto allInk = [&](const QImage& drawn, const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (drawn.pixel(x, y) != ink)
                    return false;
            }
        }
        return true;
    };
    box->moveCursor(QTextCursor::End);
    QVERIFY(allInk(Drawn(*box), art));

    QTextCursor cursor(box->document()->findBlockByNumber(1));
    cursor.setPosition(cursor.block().position() + 6);
    box->setTextCursor(cursor);
    QVERIFY2(!allInk(Drawn(*box), art), "no caret on the art");

    cursor.setPosition(cursor.block().position() + 2);
    cursor.setPosition(cursor.block().position() + 5, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    const QImage drawn = Drawn(*box);
    // Drawn as selected text: its glyphs in the highlighted text's colour on the highlight.
    const QList<QRgb> selectedColours {box->palette().color(QPalette::Highlight).rgb(),
                                       box->palette().color(QPalette::HighlightedText).rgb()};
    const QRect selected = InnerPixels(CellsOf(*box, 1, 2, 5));
    bool highlighted = false;
    for (int y = selected.top(); y <= selected.bottom(); ++y) {
        for (int x = selected.left(); x <= selected.right(); ++x)
            highlighted = highlighted || selectedColours.contains(drawn.pixel(x, y));
    }
    QVERIFY2(highlighted, "the selection does not show over the art");
    QVERIFY(allInk(drawn, InnerPixels(CellsOf(*box, 1, 7, 12))));
}

// The letters beside art are drawn whole, as Qt draws them where the art is left blank: the art takes only
// its own cells, even where the font's glyphs of the art would reach into a letter's.
void tst_CreditsBox::textBesideArtIsDrawnAsQtDrawsIt()
{
    m_credits->write("\r\nW\xdbW_\xdb\xdfy\xc4\xcdg\xb2Wq\xdd|\xde\xdajp\r\n\r\n");
    QPlainTextEdit* box = m_credits->show();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowExposed(m_credits->window()));
    box->moveCursor(QTextCursor::End);
    const QImage drawn = Drawn(*box);

    QString blanked = box->document()->findBlockByNumber(1).text();
    QList<bool> art;
    for (QChar& c : blanked) {
        art << (c.unicode() >= 0x2500 && c.unicode() <= 0x259f);
        if (art.last())
            c = u' ';
    }
    QTextLayout layout(blanked, box->document()->defaultFont(), box->viewport());
    layout.setTextOption(box->document()->defaultTextOption());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(box->viewport()->width());
    line.setPosition(QPointF(box->document()->documentMargin(), 0));
    layout.endLayout();
    QCOMPARE(line.textLength(), blanked.size());
    const int top = CellsOf(*box, 1, 0, 1).toRect().top();
    QImage expected(drawn.size(), drawn.format());
    expected.fill(box->palette().color(QPalette::Base));
    {
        QPainter painter(&expected);
        painter.setPen(box->palette().color(QPalette::Text));
        layout.draw(&painter, QPointF(0, top));
    }

    // The art's cells as the box measures them, in whole pixels.
    QList<bool> inArt(drawn.width(), false);
    for (int i = 0; i < art.size(); ++i) {
        for (int x = qFloor(line.cursorToX(i)); art[i] && x < qCeil(line.cursorToX(i + 1)); ++x)
            inArt[x] = true;
    }
    for (int y = top; y < top + qCeil(line.height()); ++y) {
        for (int x = 0; x < drawn.width(); ++x)
            QVERIFY2(inArt[x] || drawn.pixel(x, y) == expected.pixel(x, y),
                     qPrintable(QStringLiteral("at %1, %2: %3 where Qt draws %4")
                                    .arg(x).arg(y).arg(drawn.pixel(x, y), 8, 16).arg(expected.pixel(x, y), 8, 16)));
    }
}

QTEST_MAIN(tst_CreditsBox)
#include "tst_credits_box.moc"
