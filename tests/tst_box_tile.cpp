#include "credits/box_arms.h"
#include "credits/box_tile.h"

#include "ink_runs.h"

#include <QMap>
#include <QtTest>

#include <optional>

class tst_BoxTile : public QObject {
    Q_OBJECT
private slots:
    void tilesMeetTheirNeighbours_data();
    void tilesMeetTheirNeighbours();
};

void tst_BoxTile::tilesMeetTheirNeighbours_data()
{
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<int>("stroke");
    QTest::newRow("the credits font's cells, lines of 1 px") << QSize(5, 10) << 1;
    QTest::newRow("cells of 8 x 16, lines of 2 px") << QSize(8, 16) << 2;
    QTest::newRow("odd cells, lines of 1 px") << QSize(7, 13) << 1;
    QTest::newRow("odd cells, lines of 2 px") << QSize(9, 19) << 2;
}

// Every box character's tile shows at each edge what its arm there is: nothing, one line or two lines
// with a gap, each as wide as a line, in the middle of the edge. Each edge of an arm of a kind shows the
// same pixels as the edge across from it in any other tile, so that lines run on from cell to cell; and
// every pixel is ink or clear.
void tst_BoxTile::tilesMeetTheirNeighbours()
{
    QFETCH(QSize, cell);
    QFETCH(int, stroke);
    const QRgb ink = qRgb(0, 0, 0);
    QMap<QPair<Qt::Orientation, Arm>, QList<QPair<int, int>>> seen;
    for (char16_t c = u'\u2500'; c <= u'\u257F'; ++c) {
        const std::optional<BoxArms> arms = ArmsOf(c);
        if (!arms)
            continue;
        const QImage tile = BoxTile(*arms, cell, stroke, QColor(ink));
        QCOMPARE(tile.size(), cell);
        for (int y = 0; y < cell.height(); ++y) {
            for (int x = 0; x < cell.width(); ++x)
                QVERIFY(tile.pixel(x, y) == ink || qAlpha(tile.pixel(x, y)) == 0);
        }
        const struct {
            const char* name;
            Arm arm;
            Qt::Orientation along;
            int at;
        } edges[] = {
            {"top", arms->up, Qt::Horizontal, 0},
            {"bottom", arms->down, Qt::Horizontal, cell.height() - 1},
            {"left", arms->left, Qt::Vertical, 0},
            {"right", arms->right, Qt::Vertical, cell.width() - 1},
        };
        for (const auto& edge : edges) {
            const int length = edge.along == Qt::Horizontal ? cell.width() : cell.height();
            const QList<QPair<int, int>> runs = InkRuns(tile, ink, edge.along, edge.at, 0, length - 1);
            const QString where = QStringLiteral("%1 at the %2 edge").arg(QChar(c)).arg(edge.name);
            QVERIFY2(runs.size() == (edge.arm == Arm::None ? 0 : edge.arm == Arm::Single ? 1 : 2), qPrintable(where));
            if (runs.isEmpty())
                continue;
            for (const auto& run : runs)
                QVERIFY2(run.second - run.first + 1 == stroke, qPrintable(where));
            if (runs.size() == 2)
                QVERIFY2(runs[1].first - runs[0].second - 1 == stroke, qPrintable(where + ": no gap of a line's width"));
            QVERIFY2(qAbs(runs.first().first - (length - 1 - runs.last().second)) <= 1, qPrintable(where + ": off the middle"));
            const auto known = seen.constFind({edge.along, edge.arm});
            if (known == seen.cend())
                seen.insert({edge.along, edge.arm}, runs);
            else
                QVERIFY2(*known == runs, qPrintable(where + ": not where the other tiles have it"));
        }
    }
    QCOMPARE(seen.size(), 4);
}

QTEST_MAIN(tst_BoxTile)
#include "tst_box_tile.moc"
