/*
 * Checks the arithmetic that brings a window's frame onto a screen and the arithmetic that works
 * out the frame's margins from what Qt tells. Both work on plain rectangles and margins, so no
 * window or screen is needed. The first table runs each frame through two functions that must
 * agree on frames that fit the area's size: one only moves, the other also cuts down what is too
 * large. The second table scales margins and must yield none while the window has no frame.
 */
#include "platform/ui/window_placement.h"

#include <QtTest>

class tst_WindowPlacement : public QObject {
    Q_OBJECT
private slots:
    void fitsTheAvailableArea_data();
    void fitsTheAvailableArea();
    void framePlacedBy_data();
    void framePlacedBy();
};

// The columns "moved" and "shrunk" differ just where the frame is larger than the area in some
// direction.
void tst_WindowPlacement::fitsTheAvailableArea_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("moved");
    QTest::addColumn<QRect>("shrunk");

    const QRect screen(0, 0, 1280, 1024);
    // The main window at its fixed place and at twice the scale, and the credits window at twice the scale.
    const QRect mainWindow(430, 334, 368, 223);
    const QRect mainWindowTwice(860, 668, 736, 446);
    const QRect creditsTwice(168, 0, 944, 1296);

    QTest::newRow("fits: unchanged") << mainWindow << screen << mainWindow << mainWindow;
    // An empty rectangle stands for no screen. It must not be taken as an area of no size, which
    // would shrink the window to nothing.
    QTest::newRow("no screen: unchanged") << mainWindowTwice << QRect() << mainWindowTwice << mainWindowTwice;
    QTest::newRow("fits exactly: unchanged") << screen << screen << screen << screen;
    // The far edges are made to touch: 1280 - 736 = 544 and 1024 - 446 = 578.
    QTest::newRow("too far right and down: moved the least")
        << mainWindowTwice << screen << QRect(544, 578, 736, 446) << QRect(544, 578, 736, 446);
    QTest::newRow("too far right only: only x moves")
        << QRect(1200, 100, 200, 100) << screen << QRect(1080, 100, 200, 100) << QRect(1080, 100, 200, 100);
    QTest::newRow("too far down only: only y moves")
        << QRect(100, 1000, 200, 100) << screen << QRect(100, 924, 200, 100) << QRect(100, 924, 200, 100);
    QTest::newRow("above and left of the area: moved onto it")
        << QRect(-50, -20, 200, 100) << screen << QRect(0, 0, 200, 100) << QRect(0, 0, 200, 100);
    // 1296 is taller than 1024. Moving keeps the height and lets the bottom hang over, so that the
    // title bar stays in reach; shrinking cuts the height to 1024.
    QTest::newRow("taller than the screen: top kept on it, or shrunk to its height")
        << creditsTwice << screen << creditsTwice << QRect(168, 0, 944, 1024);
    QTest::newRow("taller and too far down: top at the screen's top")
        << QRect(168, 300, 944, 1296) << screen << QRect(168, 0, 944, 1296) << QRect(168, 0, 944, 1024);
    QTest::newRow("larger than the screen both ways: top-left kept on it")
        << QRect(200, 100, 1600, 1200) << screen << QRect(0, 0, 1600, 1200) << screen;
    QTest::newRow("a panel at the top: the area below it")
        << QRect(100, 0, 200, 100) << QRect(0, 28, 1280, 996) << QRect(100, 28, 200, 100) << QRect(100, 28, 200, 100);
    const QRect right(1280, 0, 1920, 1080);
    // The area's own origin counts: 1280 + 1920 - 400 = 2800 across and 1080 - 300 = 780 down.
    QTest::newRow("a second screen to the right, not at 0,0")
        << QRect(3000, 1000, 400, 300) << right << QRect(2800, 780, 400, 300) << QRect(2800, 780, 400, 300);
    QTest::newRow("a second screen to the right, window larger than it")
        << QRect(1000, 200, 2000, 1300) << right << QRect(1280, 0, 2000, 1300) << right;
    const QRect left(-1024, -200, 1024, 768);
    // With negative origins the right edge is at 0 and the bottom at -200 + 768 = 568, which gives
    // x = -300 and y = 568 - 200 = 368.
    QTest::newRow("a screen left of and above the primary")
        << QRect(-100, 500, 300, 200) << left << QRect(-300, 368, 300, 200) << QRect(-300, 368, 300, 200);
    QTest::newRow("a screen left of and above the primary, window taller than it")
        << QRect(-900, 0, 300, 900) << left << QRect(-900, -200, 300, 900) << QRect(-900, -200, 300, 768);
}

void tst_WindowPlacement::fitsTheAvailableArea()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QRect, moved);
    QFETCH(QRect, shrunk);
    QCOMPARE(platform::MovedOnto(frame, available), moved);
    QCOMPARE(platform::ShrunkOnto(frame, available), shrunk);
}

// The margins are in the order left, top, right, bottom.
void tst_WindowPlacement::framePlacedBy_data()
{
    QTest::addColumn<QMargins>("told");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QMargins>("placedBy");

    // openbox's frame: a border of one pixel and a title bar of 20, told at each scale as Qt rounds it.
    QTest::newRow("scale 1: as told") << QMargins(1, 20, 1, 1) << 1.0 << QMargins(1, 20, 1, 1);
    // Each side gains one over what is told: the 10 of the title bar becomes 11 and the border's 1
    // becomes 2, to cover what rounding may have taken away.
    QTest::newRow("scale 2: a pixel more each side") << QMargins(1, 10, 1, 1) << 2.0 << QMargins(2, 11, 2, 2);
    QTest::newRow("scale 4: the border rounded away comes back") << QMargins(0, 5, 0, 0) << 4.0 << QMargins(1, 6, 1, 1);
    // With no side told at all, the extra pixel must not be added, although a side of 0 does get
    // it in the row above, where the top is 5.
    QTest::newRow("not framed yet: none") << QMargins() << 2.0 << QMargins();
    // Worked out from a frame window of 1 x 1 that the window manager has not sized yet.
    QTest::newRow("a side of less than nothing: no frame yet")
        << QMargins(0, 0, -368, -223) << 1.0 << QMargins();
    QTest::newRow("a side of less than nothing at scale 2: no frame yet")
        << QMargins(0, 0, -368, -223) << 2.0 << QMargins();
}

void tst_WindowPlacement::framePlacedBy()
{
    QFETCH(QMargins, told);
    QFETCH(qreal, scale);
    QFETCH(QMargins, placedBy);
    QCOMPARE(platform::PlacingFrame(told, scale), placedBy);
}

// No application object is created, since the functions under test take values and return values.
QTEST_APPLESS_MAIN(tst_WindowPlacement)
#include "tst_window_placement.moc"
