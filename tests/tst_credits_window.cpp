#include "credits/box_arms.h"
#include "credits/box_tile.h"
#include "credits/credits_file.h"
#include "credits/credits_window.h"
#include "platform/text/system_error.h"
#include "platform/ui/failure_report.h"
#include "shell/main_window.h"

#include "dialog_driver.h"
#include "file_fixtures.h"
#include "platform_facts.h"
#include "program_end.h"

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRawFont>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include <memory>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

QStringList ShownLines(const QPlainTextEdit& box)
{
    QStringList lines;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

// Where each line of block starts when Qt's own layout lays it out as box would.
QList<int> LineStartsAsQtLaysOut(const QPlainTextEdit& box, const QTextBlock& block)
{
    QTextLayout layout(block.text(), box.document()->defaultFont(), box.viewport());
    layout.setTextOption(box.document()->defaultTextOption());
    const qreal width = box.viewport()->width() - 2 * box.document()->documentMargin();
    QList<int> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        starts << line.textStart();
    }
    layout.endLayout();
    return starts;
}

QList<int> LineStarts(const QTextBlock& block)
{
    QList<int> starts;
    for (int i = 0; i < block.layout()->lineCount(); ++i)
        starts << block.layout()->lineAt(i).textStart();
    return starts;
}

// The test's screen too low for the credits window, when the platform has it.
QScreen* LowScreen()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    const auto found = std::find_if(screens.cbegin(), screens.cend(),
                                    [](const QScreen* screen) { return screen->name() == QLatin1String("2 low"); });
    return found == screens.cend() ? nullptr : *found;
}

// The offscreen platform's screens for the test: a roomy primary one, and beside it one too low for the
// credits window. The platform reads them from a file when it starts, and adds them in the order of their
// names; the first is the primary screen.
std::unique_ptr<QTemporaryDir> ScreensFolder;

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

// The runs of ink pixels along one pixel row or column of an image, as their first and last pixels.
QList<QPair<int, int>> InkRuns(const QImage& image, QRgb ink, Qt::Orientation along, int at, int from, int to)
{
    QList<QPair<int, int>> runs;
    for (int i = from; i <= to; ++i) {
        const QRgb pixel = along == Qt::Horizontal ? image.pixel(i, at) : image.pixel(at, i);
        if (pixel != ink)
            continue;
        if (!runs.isEmpty() && runs.last().second == i - 1)
            runs.last().second = i;
        else
            runs.append({i, i});
    }
    return runs;
}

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

class tst_CreditsWindow : public QObject {
    Q_OBJECT
public:
    static void initMain();

private slots:
    void init();
    void cleanup();
    void opensAsAWindowOfItsOwn();
    void showsTheFileLineByLine_data();
    void showsTheFileLineByLine();
    void secondShowOnlyBringsItToTheFront();
    void closedWindowIsReadAgain();
    void unreadableFileIsReported_data();
    void unreadableFileIsReported();
    void boxIsLockedButCaretAndSelectionWork();
    void escapeCloses();
    void longLinesWrapAndNeverScrollSideways();
    void linesWrapAsQtWrapsThem_data();
    void linesWrapAsQtWrapsThem();
    void lineOfAMebibyteWithoutABlank();
    void blockArtIsSolid_data();
    void blockArtIsSolid();
    void halfBlocksFillTheirHalves_data();
    void halfBlocksFillTheirHalves();
    void boxLinesJoin();
    void boxArmsOf_data();
    void boxArmsOf();
    void boxTilesMeetTheirNeighbours_data();
    void boxTilesMeetTheirNeighbours();
    void boxLinesRunUnbroken_data();
    void boxLinesRunUnbroken();
    void artDrawsNothingBeyondItsCells_data();
    void artDrawsNothingBeyondItsCells();
    void caretAndSelectionShowOverArt();
    void textBesideArtIsDrawnAsQtDrawsIt();
    void shrinksToAScreenTooSmallAndScrolls();
    void textThatFitsAScreenTooSmallGetsNoScrollBar();
    void menuItemShowsTheShippedFile();
    void programEndsWithItsLastWindow();

private:
    void writeCredits(const QByteArray& bytes);
    QPlainTextEdit* show();
    QPlainTextEdit* showArtScrolled(const QByteArray& before, const QByteArray& art, int scrolledBy);

    QTemporaryDir* m_dir = nullptr;
    QPointer<frmGreets> m_window;
};

void tst_CreditsWindow::initMain()
{
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return;
    const auto screen = [](const char* name, int x, int width, int height) {
        return QJsonObject {{"name", name}, {"x", x}, {"y", 0}, {"width", width}, {"height", height}};
    };
    const QJsonObject config {{"screens", QJsonArray {screen("1 roomy", 0, 1280, 1024), screen("2 low", 1280, 800, 400)}}};
    // Within the working folder and named relatively, since the platform's arguments are split at colons.
    ScreensFolder = std::make_unique<QTemporaryDir>(QStringLiteral("screens-XXXXXX"));
    QFile file(ScreensFolder->filePath(QStringLiteral("screens.json")));
    if (ScreensFolder->isValid() && file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(config).toJson()) > 0)
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(QDir::current().relativeFilePath(file.fileName())));
}

void tst_CreditsWindow::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
}

void tst_CreditsWindow::cleanup()
{
    delete m_window;
    delete m_dir;
}

void tst_CreditsWindow::writeCredits(const QByteArray& bytes)
{
    QFile file(m_dir->filePath(QStringLiteral("Credits.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QPlainTextEdit* tst_CreditsWindow::show()
{
    const auto failure = ShowCreditsWindow(m_window, QDir::toNativeSeparators(m_dir->path()));
    if (failure)
        qWarning("%s: %s", qPrintable(failure->what), qPrintable(failure->why));
    return m_window ? m_window->findChild<QPlainTextEdit*>(QStringLiteral("txtGreets")) : nullptr;
}

// The art on a line of its own after the lines before, with enough lines after it to scroll by
// scrolledBy; nothing when the window did not show it so.
QPlainTextEdit* tst_CreditsWindow::showArtScrolled(const QByteArray& before, const QByteArray& art, int scrolledBy)
{
    writeCredits(before + "\r\n" + art + "\r\n" + QByteArray("\r\n").repeated(100));
    QPlainTextEdit* box = show();
    if (!box || !QTest::qWaitForWindowExposed(m_window))
        return nullptr;
    box->verticalScrollBar()->setValue(scrolledBy);
    return box->verticalScrollBar()->value() == scrolledBy ? box : nullptr;
}

void tst_CreditsWindow::opensAsAWindowOfItsOwn()
{
    // A colour of scroll bars of the test's own, set where the system keeps it, so that the box's paint
    // cannot pass for the white of other text boxes (wine's scroll bars are white too).
    const QColor scrollBars(0x12, 0x9a, 0x56);
#ifdef Q_OS_WIN
    const INT element = COLOR_SCROLLBAR;
    const COLORREF saved = GetSysColor(COLOR_SCROLLBAR);
    const COLORREF ours = RGB(scrollBars.red(), scrollBars.green(), scrollBars.blue());
    QVERIFY(SetSysColors(1, &element, &ours));
    const auto restore = qScopeGuard([&] { SetSysColors(1, &element, &saved); });
#else
    // X11 desktops have no colour of scroll bars of their own; Qt's styles paint them in the button colour.
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Button, scrollBars);
    QApplication::setPalette(palette);
    const auto restore = qScopeGuard([&] { QApplication::setPalette(saved); });
#endif
    writeCredits("one\r\n");
    QPlainTextEdit* box = show();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowActive(m_window));

    QCOMPARE(m_window->windowTitle(), QStringLiteral("Greetings"));
    QVERIFY(m_window->isWindow());
    QVERIFY(!m_window->parentWidget());
    QVERIFY(!m_window->isModal());
    QCOMPARE(m_window->size(), QSize(472, 648));
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    const Qt::WindowFlags flags = m_window->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(!m_window->windowIcon().isNull());
    // A reader announces a window by its title, and its text by name, as text it cannot change.
    QAccessibleInterface* windowFace = QAccessible::queryAccessibleInterface(m_window);
    QVERIFY(windowFace);
    QCOMPARE(windowFace->role(), QAccessible::Window);
    QCOMPARE(windowFace->text(QAccessible::Name), QStringLiteral("Greetings"));
    QAccessibleInterface* boxFace = QAccessible::queryAccessibleInterface(box);
    QVERIFY(boxFace && boxFace->textInterface());
    QCOMPARE(boxFace->role(), QAccessible::EditableText);
    QCOMPARE(boxFace->text(QAccessible::Name), QStringLiteral("Credits"));
    QVERIFY(boxFace->state().readOnly);
    QVERIFY(!boxFace->state().editable);

    QCOMPARE(box->geometry(), QRect(0, 0, 473, 649));
    QCOMPARE(box->frameShape(), QFrame::NoFrame);
    QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The box is painted in the system's colour of scroll bars, not in the white of other text boxes.
    QVERIFY(scrollBars != QApplication::palette(box).color(QPalette::Base));
    const QImage drawn = box->grab().toImage();
    QCOMPARE(drawn.pixelColor(drawn.width() - 2, drawn.height() - 2), scrollBars);
    QVERIFY(box->font().bold());
    QCOMPARE(box->font().pointSizeF(), 6.0);
    QVERIFY(QFontInfo(box->font()).fixedPitch());
    const QRawFont font = QRawFont::fromFont(box->font());
    for (const char16_t glyph : {u'╔', u'═', u'║', u'█', u'▄', u'░', u'▒', u'▓'})
        QVERIFY2(font.supportsCharacter(QChar(glyph)), qPrintable(font.familyName()));
#ifdef Q_OS_WIN
    // Qt's GDI engine takes a raster font's glyph by code point, so "Terminal" would lose them; a
    // TrueType console font ("Consolas", "Lucida Console", or any fixed-pitch family with the glyphs) draws them.
    QVERIFY(font.familyName() != QLatin1String("Terminal"));
#endif
    QCOMPARE(QApplication::focusWidget(), box);
}

void tst_CreditsWindow::showsTheFileLineByLine_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("lines");

    // A box's text always has a last, empty line after the final CR LF, where the caret can go.
    QTest::newRow("empty file") << QByteArray() << QStringList {QString()};
    QTest::newRow("CR LF and box drawing")
        << QByteArray("\xc9\xcd\xbb\r\n\xba\xdb\xba\r\n\xc8\xcd\xbc\r\n")
        << QStringList {QStringLiteral("╔═╗"), QStringLiteral("║█║"), QStringLiteral("╚═╝"), QString()};
    QTest::newRow("lone CR, lone LF, no final line end")
        << QByteArray("Gr\x81sse\rone\n\r\ntwo")
        << QStringList {QStringLiteral("Grüsse"), QStringLiteral("one"), QString(), QStringLiteral("two"), QString()};
    QTest::newRow("control bytes as their glyphs, a tab as a tab")
        << QByteArray("\x01\x02\x03\x04\x05\x06\t\x10\x11\x18\x19\x1b\x7f\r\n")
        << QStringList {QStringLiteral("☺☻♥♦♣♠\t►◄↑↓←⌂"), QString()};
    QTest::newRow("NUL stays in the line") << QByteArray("a\0b\r\n", 5)
                                           << QStringList {QString::fromUtf16(u"a\0b", 3), QString()};
}

void tst_CreditsWindow::showsTheFileLineByLine()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, lines);
    writeCredits(file);
    QPlainTextEdit* box = show();
    QVERIFY(box);
    QCOMPARE(ShownLines(*box), lines);
    QCOMPARE(box->textCursor().position(), 0);
}

void tst_CreditsWindow::secondShowOnlyBringsItToTheFront()
{
    writeCredits("first\r\n");
    QPlainTextEdit* box = show();
    QVERIFY(box);
    frmGreets* first = m_window;

    writeCredits("second\r\n");
    QCOMPARE(show(), box);
    QCOMPARE(m_window.data(), first);
    QCOMPARE(OpenCreditsWindows(), QList<frmGreets*> {first});
    QCOMPARE(ShownLines(*box).first(), QStringLiteral("first"));
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void tst_CreditsWindow::closedWindowIsReadAgain()
{
    writeCredits("first\r\n");
    QVERIFY(show());
    QVERIFY(m_window->close());
    QTRY_VERIFY(!m_window);

    writeCredits("second\r\n");
    QPlainTextEdit* box = show();
    QVERIFY(box);
    QCOMPARE(ShownLines(*box).first(), QStringLiteral("second"));
    QCOMPARE(OpenCreditsWindows().size(), 1);
}

void tst_CreditsWindow::unreadableFileIsReported_data()
{
    QTest::addColumn<MakeEntry>("make");
    QTest::addColumn<QStringList>("reasonHolds");
    const auto linkTo = [](const QString& target) {
        return MakeEntry([target](const QString& path) { return QFile::link(target, path); });
    };
    const QString file = QStringLiteral("Credits.txt");
    QTest::newRow("missing") << MakeEntry(MakeNothing) << QStringList {platform::SystemErrorText(facts::FileNotFound, file)};
    QTest::newRow("a directory of that name")
        << MakeEntry(MakeFolder) << QStringList {platform::SystemErrorText(facts::FolderReadAsAFile, file)};
    // Sparse, so the test costs no disk; reading it whole would cost the program a GiB.
    QTest::newRow("sparse file over the limit")
        << MakeEntry([](const QString& path) { return MakeFile(path, qint64(1) << 30); })
        << QStringList {"1073741824 bytes", QString::number(CreditsFileLimit) + " bytes"};
#ifdef Q_OS_UNIX
    // A blocking open of a FIFO would wait for a writer for ever.
    QTest::newRow("a FIFO (POSIX)") << MakeEntry(MakeFifo) << QStringList {"FIFO"};
    // Reading it would never end.
    QTest::newRow("a link to /dev/zero (POSIX)") << linkTo("/dev/zero") << QStringList {"character device"};
#endif
#ifdef Q_OS_LINUX
    // Opening this works, but reading its first page fails.
    QTest::newRow("read error (Linux)") << linkTo("/proc/self/mem") << QStringList {platform::SystemErrorText(EIO)};
#endif
}

void tst_CreditsWindow::unreadableFileIsReported()
{
    QFETCH(MakeEntry, make);
    QFETCH(QStringList, reasonHolds);
    const QString path = m_dir->filePath(QStringLiteral("Credits.txt"));
    QVERIFY(make(path));

    QString reported;
    QString reason;
    QString boxName;
    WhenModalOpens<QMessageBox>([&](QMessageBox* box) {
        boxName = box->objectName();
        reported = box->text();
        reason = box->informativeText();
        box->close();
    });
    platform::ReportUntrappedFailure(nullptr, ShowCreditsWindow(m_window, QDir::toNativeSeparators(m_dir->path())));

    QCOMPARE(boxName, QStringLiteral("failureReport"));
    QVERIFY2(reported.contains(QDir::toNativeSeparators(path)), qPrintable(reported));
    QVERIFY(!reason.isEmpty());
    for (const QString& part : reasonHolds)
        QVERIFY2(reason.contains(part), qPrintable(reason));
    QVERIFY(!m_window);
    QVERIFY(OpenCreditsWindows().isEmpty());
}

void tst_CreditsWindow::boxIsLockedButCaretAndSelectionWork()
{
    QByteArray file;
    for (int line = 1; line <= 200; ++line)
        file += "line " + QByteArray::number(line) + "\r\n";
    writeCredits(file);
    QPlainTextEdit* box = show();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    const QString text = box->toPlainText();

    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClicks(box, QStringLiteral("typed"));
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->toPlainText(), text);

    // The rest of a long text is reached by moving the caret, since there is no scroll bar.
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(box->textCursor().position(), text.size());
    QVERIFY(box->verticalScrollBar()->value() > 0);
    QVERIFY(!box->verticalScrollBar()->isVisible());

    QTest::keyClick(box, Qt::Key_Up);
    QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(box->textCursor().selectedText(), QStringLiteral("line 200"));
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("line 200"));
}

void tst_CreditsWindow::escapeCloses()
{
    writeCredits("one\r\n");
    QPlainTextEdit* box = show();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTest::keyClick(box, Qt::Key_Escape);
    QTRY_VERIFY(!m_window);
}

void tst_CreditsWindow::longLinesWrapAndNeverScrollSideways()
{
    writeCredits(QByteArray("word ").repeated(100) + "\r\n" + QByteArray(500, '\xdb') + "\r\n");
    QPlainTextEdit* box = show();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    const QTextBlock words = box->document()->firstBlock();
    QVERIFY(words.layout()->lineCount() > 1);
    // Each wrapped line ends at a blank, never inside a word.
    for (int line = 0; line + 1 < words.layout()->lineCount(); ++line) {
        const QTextLine textLine = words.layout()->lineAt(line);
        QCOMPARE(words.text().at(textLine.textStart() + textLine.textLength() - 1), u' ');
    }
    QVERIFY(words.next().layout()->lineCount() > 1);
    QCOMPARE(box->horizontalScrollBar()->maximum(), 0);
}

void tst_CreditsWindow::linesWrapAsQtWrapsThem_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("words") << QByteArray("greets to the scene ").repeated(40);
    QTest::newRow("a word longer than the box, among words")
        << "a few words " + QByteArray(1500, '\xdb') + " and a few more words after it, " + QByteArray(300, '\xb1');
    QTest::newRow("box art without a blank") << QByteArray("\xc9\xcd\xcd\xbb\xba\xb0\xb1\xb2\xdb\xba").repeated(1500);
    QTest::newRow("a run of blanks") << "start" + QByteArray(2000, ' ') + "end " + QByteArray(200, 'x');
    QTest::newRow("no-break spaces, which do not break") << "x" + QByteArray(2000, '\xff') + " y";
    QTest::newRow("tabs") << QByteArray("a\tbb\tccc\t").repeated(200);
    QTest::newRow("hyphens") << QByteArray("well-known-").repeated(300);
    QTest::newRow("control glyphs") << QByteArray("\x01\x02\x03\x04\x05\x06\x10\x11\x18\x19\x1b\x7f").repeated(300);
}

void tst_CreditsWindow::linesWrapAsQtWrapsThem()
{
    QFETCH(QByteArray, line);
    writeCredits(line + "\r\nshort\r\n" + line + "\r\n");
    QPlainTextEdit* box = show();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        box->document()->documentLayout()->blockBoundingRect(block);
        QCOMPARE(LineStarts(block), LineStartsAsQtLaysOut(*box, block));
    }
    QCOMPARE(box->horizontalScrollBar()->maximum(), 0);
}

void tst_CreditsWindow::lineOfAMebibyteWithoutABlank()
{
    writeCredits(QByteArray(CreditsFileLimit, '\xdb'));
    QPlainTextEdit* box = show();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QCOMPARE(box->document()->blockCount(), 2);
    const QTextBlock block = box->document()->firstBlock();
    QCOMPARE(block.text(), QString(CreditsFileLimit, u'█'));
    // Broken anywhere, each line as full as the first; the box never scrolls sideways.
    const QTextLayout& layout = *block.layout();
    const int perLine = layout.lineAt(0).textLength();
    QVERIFY(perLine > 1);
    QVERIFY(layout.lineAt(0).naturalTextWidth() <= box->viewport()->width());
    QCOMPARE(layout.lineCount(), (CreditsFileLimit + perLine - 1) / perLine);
    for (int i = 0; i + 1 < layout.lineCount(); ++i)
        QCOMPARE(layout.lineAt(i).textLength(), perLine);
    QCOMPARE(box->horizontalScrollBar()->maximum(), 0);

    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(box->textCursor().position(), box->document()->characterCount() - 1);
    QCOMPARE(box->verticalScrollBar()->value(), box->verticalScrollBar()->maximum());
    QVERIFY(box->verticalScrollBar()->maximum() > layout.lineCount() - 100);
}

void tst_CreditsWindow::blockArtIsSolid_data()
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
void tst_CreditsWindow::blockArtIsSolid()
{
    QFETCH(QByteArray, art);
    QFETCH(double, ink);
    writeCredits("\r\n" + art + "\r\n");
    QPlainTextEdit* box = show();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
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

void tst_CreditsWindow::halfBlocksFillTheirHalves_data()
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
void tst_CreditsWindow::halfBlocksFillTheirHalves()
{
    QFETCH(QByteArray, before);
    QFETCH(int, scrolledBy);
    QFETCH(QByteArray, art);
    QFETCH(QStringList, halves);
    QPlainTextEdit* box = showArtScrolled(before, art, scrolledBy);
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
void tst_CreditsWindow::boxLinesJoin()
{
    writeCredits("\r\n\xda\xc4\xc4\xc4\xbf\r\n\xb3   \xb3\r\n\xb3   \xb3\r\n\xc0\xc4\xc4\xc4\xd9\r\n");
    QPlainTextEdit* box = show();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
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

using MaybeArms = std::optional<BoxArms>;
Q_DECLARE_METATYPE(MaybeArms)

void tst_CreditsWindow::boxArmsOf_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<MaybeArms>("arms");
    constexpr Arm o = Arm::None, s = Arm::Single, d = Arm::Double;
    // up, down, left, right
    QTest::newRow("─ runs across") << QStringLiteral("─") << MaybeArms(BoxArms {o, o, s, s});
    QTest::newRow("┌ opens down and to the right") << QStringLiteral("┌") << MaybeArms(BoxArms {o, s, o, s});
    QTest::newRow("┴ joins from above") << QStringLiteral("┴") << MaybeArms(BoxArms {s, o, s, s});
    QTest::newRow("║ runs up and down, double") << QStringLiteral("║") << MaybeArms(BoxArms {d, d, o, o});
    QTest::newRow("╝ closes from above and the left") << QStringLiteral("╝") << MaybeArms(BoxArms {d, o, d, o});
    QTest::newRow("╬ crosses double") << QStringLiteral("╬") << MaybeArms(BoxArms {d, d, d, d});
    QTest::newRow("╒ single down, double to the right") << QStringLiteral("╒") << MaybeArms(BoxArms {o, s, o, d});
    QTest::newRow("╖ double down, single to the left") << QStringLiteral("╖") << MaybeArms(BoxArms {o, d, s, o});
    QTest::newRow("╟ double up and down, single to the right") << QStringLiteral("╟") << MaybeArms(BoxArms {d, d, o, s});
    QTest::newRow("╧ single up, double across") << QStringLiteral("╧") << MaybeArms(BoxArms {s, o, d, d});
    QTest::newRow("╪ single up and down, double across") << QStringLiteral("╪") << MaybeArms(BoxArms {s, s, d, d});
    QTest::newRow("a full block") << QStringLiteral("█") << MaybeArms();
    QTest::newRow("a letter") << QStringLiteral("A") << MaybeArms();
    // Box characters that code page 437 lacks are left to the font.
    QTest::newRow("a heavy corner") << QStringLiteral("┏") << MaybeArms();
    QTest::newRow("a round corner") << QStringLiteral("╭") << MaybeArms();
}

void tst_CreditsWindow::boxArmsOf()
{
    QFETCH(QString, character);
    QFETCH(MaybeArms, arms);
    QVERIFY(ArmsOf(character.at(0).unicode()) == arms);
}

void tst_CreditsWindow::boxTilesMeetTheirNeighbours_data()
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
void tst_CreditsWindow::boxTilesMeetTheirNeighbours()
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

void tst_CreditsWindow::boxLinesRunUnbroken_data()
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
void tst_CreditsWindow::boxLinesRunUnbroken()
{
    QFETCH(QByteArray, before);
    QFETCH(int, scrolledBy);
    QFETCH(QByteArray, art);
    QFETCH(BoxLines, lines);
    QPlainTextEdit* box = showArtScrolled(before, art, scrolledBy);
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

void tst_CreditsWindow::artDrawsNothingBeyondItsCells_data()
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
void tst_CreditsWindow::artDrawsNothingBeyondItsCells()
{
    QFETCH(QByteArray, art);
    writeCredits("\r\n   " + art + "   \r\n\r\n");
    QPlainTextEdit* box = show();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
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
void tst_CreditsWindow::caretAndSelectionShowOverArt()
{
    // A caret that does not blink shows whenever the box is drawn.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    const auto restore = qScopeGuard([&] { QApplication::setCursorFlashTime(flashTime); });
    writeCredits("line\r\n" + QByteArray(12, '\xdb') + "\r\n");
    QPlainTextEdit* box = show();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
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
void tst_CreditsWindow::textBesideArtIsDrawnAsQtDrawsIt()
{
    writeCredits("\r\nW\xdbW_\xdb\xdfy\xc4\xcdg\xb2Wq\xdd|\xde\xdajp\r\n\r\n");
    QPlainTextEdit* box = show();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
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

void tst_CreditsWindow::shrinksToAScreenTooSmallAndScrolls()
{
    QScreen* low = LowScreen();
    if (!low)
        QSKIP("The test's low screen is set up on the offscreen platform only");
    QByteArray file;
    for (int line = 1; line <= 200; ++line)
        file += "line " + QByteArray::number(line) + "\r\n";
    m_window = new frmGreets(QString::fromLatin1(file));
    // Placed on the low screen, it takes it for its own.
    m_window->setGeometry(QRect(low->geometry().topLeft() + QPoint(20, 50), m_window->size()));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));

    QCOMPARE(m_window->screen(), low);
    QVERIFY2(low->availableGeometry().contains(m_window->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(m_window->frameGeometry().x()).arg(m_window->frameGeometry().y())
                            .arg(m_window->frameGeometry().width()).arg(m_window->frameGeometry().height())));
    QCOMPARE(m_window->frameGeometry().height(), low->availableGeometry().height());
    QCOMPARE(m_window->width(), 472);
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    auto* box = m_window->findChild<QPlainTextEdit*>(QStringLiteral("txtGreets"));
    QCOMPARE(box->geometry(), QRect(0, 0, 473, m_window->height() + 1));
    // The rest of the text is reached with the scroll bar, and with the keys as ever.
    QScrollBar* bar = box->verticalScrollBar();
    QVERIFY(bar->isVisible());
    QVERIFY(bar->maximum() > 0);
    QTest::keyClick(box, Qt::Key_PageDown);
    QVERIFY(bar->value() > 0);
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(box->viewport()->rect().contains(box->cursorRect()));
    QCOMPARE(box->textCursor().block().text(), QString());
    QCOMPARE(box->textCursor().block().previous().text(), QStringLiteral("line 200"));
}

void tst_CreditsWindow::textThatFitsAScreenTooSmallGetsNoScrollBar()
{
    QScreen* low = LowScreen();
    if (!low)
        QSKIP("The test's low screen is set up on the offscreen platform only");
    m_window = new frmGreets(QStringLiteral("one\r\ntwo\r\n"));
    m_window->setGeometry(QRect(low->geometry().topLeft() + QPoint(20, 50), m_window->size()));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));

    QCOMPARE(m_window->screen(), low);
    QCOMPARE(m_window->frameGeometry().height(), low->availableGeometry().height());
    auto* box = m_window->findChild<QPlainTextEdit*>(QStringLiteral("txtGreets"));
    QCOMPARE(box->verticalScrollBar()->maximum(), 0);
    QVERIFY(!box->verticalScrollBar()->isVisible());
    QCOMPARE(box->viewport()->width(), box->width());
}

void tst_CreditsWindow::menuItemShowsTheShippedFile()
{
    frmMain main;
    main.show();
    auto* mnuCredits = main.findChild<QAction*>(QStringLiteral("mnuCredits"));
    QVERIFY(mnuCredits);
    mnuCredits->trigger();
    mnuCredits->trigger();
    const QList<frmGreets*> windows = OpenCreditsWindows();
    QCOMPARE(windows.size(), 1);
    m_window = windows.first();
    const QStringList lines = ShownLines(*m_window->findChild<QPlainTextEdit*>(QStringLiteral("txtGreets")));
    QVERIFY(lines.size() > 2);
    QVERIFY2(lines.first().startsWith(u'╔'), qPrintable(lines.first()));
    QVERIFY(lines.join(u'\n').contains(QStringLiteral("V E L M O R   G U I")));
}

void tst_CreditsWindow::programEndsWithItsLastWindow()
{
    auto* main = new frmMain;
    main->show();
    main->findChild<QAction*>(QStringLiteral("mnuCredits"))->trigger();
    QPointer<frmGreets> credits = OpenCreditsWindows().value(0);
    QVERIFY(credits);
    bool runningWithCreditsAlone = false;
    QTimer::singleShot(0, main, [&] {
        main->close();
        QTimer::singleShot(200, credits, [&] {
            runningWithCreditsAlone = !main->isVisible() && credits->isVisible();
            credits->close();
        });
    });
    QCOMPARE(RunUntilTheProgramEnds(), 0);
    QVERIFY(runningWithCreditsAlone);
    delete main;
}

QTEST_MAIN(tst_CreditsWindow)
#include "tst_credits_window.moc"
