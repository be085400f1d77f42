#include "credits/credits_file.h"
#include "credits/credits_window.h"
#include "platform/text/system_error.h"
#include "platform/ui/failure_report.h"
#include "shell/main_window.h"

#include "credits_fixture.h"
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
#include <QPlainTextEdit>
#include <QRawFont>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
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
    void shrinksToAScreenTooSmallAndScrolls();
    void textThatFitsAScreenTooSmallGetsNoScrollBar();
    void menuItemShowsTheShippedFile();
    void programEndsWithItsLastWindow();

private:
    QPointer<frmGreets>& window() { return m_credits->windowPointer(); }

    std::unique_ptr<CreditsFixture> m_credits;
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
    m_credits = std::make_unique<CreditsFixture>();
    QVERIFY(m_credits->isValid());
}

void tst_CreditsWindow::cleanup()
{
    m_credits.reset();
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
    m_credits->write("one\r\n");
    QPlainTextEdit* box = m_credits->show();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowActive(window()));

    QCOMPARE(window()->windowTitle(), QStringLiteral("Greetings"));
    QVERIFY(window()->isWindow());
    QVERIFY(!window()->parentWidget());
    QVERIFY(!window()->isModal());
    QCOMPARE(window()->size(), QSize(472, 648));
    QCOMPARE(window()->minimumSize(), window()->maximumSize());
    const Qt::WindowFlags flags = window()->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(!window()->windowIcon().isNull());
    // A reader announces a window by its title, and its text by name, as text it cannot change.
    QAccessibleInterface* windowFace = QAccessible::queryAccessibleInterface(window());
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
    m_credits->write(file);
    QPlainTextEdit* box = m_credits->show();
    QVERIFY(box);
    QCOMPARE(ShownLines(*box), lines);
    QCOMPARE(box->textCursor().position(), 0);
}

void tst_CreditsWindow::secondShowOnlyBringsItToTheFront()
{
    m_credits->write("first\r\n");
    QPlainTextEdit* box = m_credits->show();
    QVERIFY(box);
    frmGreets* first = window();

    m_credits->write("second\r\n");
    QCOMPARE(m_credits->show(), box);
    QCOMPARE(window().data(), first);
    QCOMPARE(OpenCreditsWindows(), QList<frmGreets*> {first});
    QCOMPARE(ShownLines(*box).first(), QStringLiteral("first"));
    QVERIFY(QTest::qWaitForWindowActive(window()));
}

void tst_CreditsWindow::closedWindowIsReadAgain()
{
    m_credits->write("first\r\n");
    QVERIFY(m_credits->show());
    QVERIFY(window()->close());
    QTRY_VERIFY(!window());

    m_credits->write("second\r\n");
    QPlainTextEdit* box = m_credits->show();
    QVERIFY(box);
    QCOMPARE(ShownLines(*box).first(), QStringLiteral("second"));
    QCOMPARE(OpenCreditsWindows().size(), 1);
}

void tst_CreditsWindow::unreadableFileIsReported_data()
{
    QTest::addColumn<MakeEntry>("make");
    QTest::addColumn<QStringList>("reasonHolds");
    const QString file = QStringLiteral("Credits.txt");
    QTest::newRow("missing") << MakeEntry(MakeNothing) << QStringList {platform::SystemErrorText(facts::FileNotFound, file)};
    QTest::newRow("a directory of that name")
        << MakeEntry(MakeFolder) << QStringList {platform::SystemErrorText(facts::FolderReadAsAFile, file)};
    // Sparse, so the test costs no disk; reading it whole would cost the program a GiB.
    QTest::newRow("sparse file over the limit")
        << MakeEntry([](const QString& path) { return MakeFile(path, qint64(1) << 30); })
        << QStringList {"1073741824 bytes", QString::number(CreditsFileLimit) + " bytes"};
#ifdef Q_OS_UNIX
    const auto linkTo = [](const QString& target) {
        return MakeEntry([target](const QString& path) { return QFile::link(target, path); });
    };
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
    const QString path = QDir(m_credits->path()).filePath(QStringLiteral("Credits.txt"));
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
    platform::ReportUntrappedFailure(nullptr, ShowCreditsWindow(window(), QDir::toNativeSeparators(m_credits->path())));

    QCOMPARE(boxName, QStringLiteral("failureReport"));
    QVERIFY2(reported.contains(QDir::toNativeSeparators(path)), qPrintable(reported));
    QVERIFY(!reason.isEmpty());
    for (const QString& part : reasonHolds)
        QVERIFY2(reason.contains(part), qPrintable(reason));
    QVERIFY(!window());
    QVERIFY(OpenCreditsWindows().isEmpty());
}

void tst_CreditsWindow::boxIsLockedButCaretAndSelectionWork()
{
    QByteArray file;
    for (int line = 1; line <= 200; ++line)
        file += "line " + QByteArray::number(line) + "\r\n";
    m_credits->write(file);
    QPlainTextEdit* box = m_credits->show();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowActive(window()));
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
    m_credits->write("one\r\n");
    QPlainTextEdit* box = m_credits->show();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowActive(window()));
    QTest::keyClick(box, Qt::Key_Escape);
    QTRY_VERIFY(!window());
}

void tst_CreditsWindow::shrinksToAScreenTooSmallAndScrolls()
{
    QScreen* low = LowScreen();
    if (!low)
        QSKIP("The test's low screen is set up on the offscreen platform only");
    QByteArray file;
    for (int line = 1; line <= 200; ++line)
        file += "line " + QByteArray::number(line) + "\r\n";
    window() = new frmGreets(QString::fromLatin1(file));
    // Placed on the low screen, it takes it for its own.
    window()->setGeometry(QRect(low->geometry().topLeft() + QPoint(20, 50), window()->size()));
    window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));

    QCOMPARE(window()->screen(), low);
    QVERIFY2(low->availableGeometry().contains(window()->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(window()->frameGeometry().x()).arg(window()->frameGeometry().y())
                            .arg(window()->frameGeometry().width()).arg(window()->frameGeometry().height())));
    QCOMPARE(window()->frameGeometry().height(), low->availableGeometry().height());
    QCOMPARE(window()->width(), 472);
    QCOMPARE(window()->minimumSize(), window()->maximumSize());
    auto* box = window()->findChild<QPlainTextEdit*>(QStringLiteral("txtGreets"));
    QCOMPARE(box->geometry(), QRect(0, 0, 473, window()->height() + 1));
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
    window() = new frmGreets(QStringLiteral("one\r\ntwo\r\n"));
    window()->setGeometry(QRect(low->geometry().topLeft() + QPoint(20, 50), window()->size()));
    window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));

    QCOMPARE(window()->screen(), low);
    QCOMPARE(window()->frameGeometry().height(), low->availableGeometry().height());
    auto* box = window()->findChild<QPlainTextEdit*>(QStringLiteral("txtGreets"));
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
    window() = windows.first();
    const QStringList lines = ShownLines(*window()->findChild<QPlainTextEdit*>(QStringLiteral("txtGreets")));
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
