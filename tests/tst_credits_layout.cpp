/*
 * Tests how the credits text box breaks long lines. Each test writes raw bytes through a
 * CreditsFixture, shows the box, waits until its window is exposed, and only then reads the line
 * layout, which depends on the real viewport width. The expected breaks come either from a second,
 * independent layout by Qt or from simple counting. Sideways scrolling must stay impossible
 * throughout.
 */
#include "credits/credits_file.h"

#include "credits_fixture.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include <memory>

namespace {

QList<int> LineStartsAsQtLaysOut(const QPlainTextEdit& box, const QTextBlock& block)
{
    QTextLayout layout(block.text(), box.document()->defaultFont(), box.viewport());
    layout.setTextOption(box.document()->defaultTextOption());
    // The margin lies on both sides: a viewport of 400 with a margin of 4 leaves 392.
    const qreal width = box.viewport()->width() - 2 * box.document()->documentMargin();
    QList<int> starts;
    layout.beginLayout();
    // The width must be set before the next createLine(), since it decides where that line starts.
    // Empty text still yields one line, so an empty block gives {0}.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        starts << line.textStart();
    }
    layout.endLayout();
    return starts;
}

// Reads the layout the block already has and triggers none: a block not yet laid out gives an
// empty list.
QList<int> LineStarts(const QTextBlock& block)
{
    QList<int> starts;
    for (int i = 0; i < block.layout()->lineCount(); ++i)
        starts << block.layout()->lineAt(i).textStart();
    return starts;
}

} // namespace

// Qt Test runs init and cleanup around each test function, and around each data row of
// linesWrapAsQtWrapsThem.
class tst_CreditsLayout : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void longLinesWrapAndNeverScrollSideways();
    void linesWrapAsQtWrapsThem_data();
    void linesWrapAsQtWrapsThem();
    void lineOfAMebibyteWithoutABlank();

private:
    std::unique_ptr<CreditsFixture> m_credits;
};

void tst_CreditsLayout::init()
{
    m_credits = std::make_unique<CreditsFixture>();
    QVERIFY(m_credits->isValid());
}

void tst_CreditsLayout::cleanup()
{
    // Destroyed here because the assignment in init would otherwise build the new fixture before
    // destroying the old one.
    m_credits.reset();
}

void tst_CreditsLayout::longLinesWrapAndNeverScrollSideways()
{
    m_credits->write(QByteArray("word ").repeated(100) + "\r\n" + QByteArray(500, '\xdb') + "\r\n");
    QPlainTextEdit* box = m_credits->show();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowExposed(m_credits->window()));
    const QTextBlock words = box->document()->firstBlock();
    QVERIFY(words.layout()->lineCount() > 1);
    // Each wrapped line ends at a blank, never inside a word.
    for (int line = 0; line + 1 < words.layout()->lineCount(); ++line) {
        const QTextLine textLine = words.layout()->lineAt(line);
        QCOMPARE(words.text().at(textLine.textStart() + textLine.textLength() - 1), u' ');
    }
    // The second block has no blank, so it can wrap only between arbitrary characters.
    QVERIFY(words.next().layout()->lineCount() > 1);
    QCOMPARE(box->horizontalScrollBar()->maximum(), 0);
}

void tst_CreditsLayout::linesWrapAsQtWrapsThem_data()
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

void tst_CreditsLayout::linesWrapAsQtWrapsThem()
{
    QFETCH(QByteArray, line);
    m_credits->write(line + "\r\nshort\r\n" + line + "\r\n");
    QPlainTextEdit* box = m_credits->show();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowExposed(m_credits->window()));
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        // Called for its side effect: the plain text layout lays out blocks on demand, and one
        // below the visible part might have no lines yet.
        box->document()->documentLayout()->blockBoundingRect(block);
        QCOMPARE(LineStarts(block), LineStartsAsQtLaysOut(*box, block));
    }
    QCOMPARE(box->horizontalScrollBar()->maximum(), 0);
}

void tst_CreditsLayout::lineOfAMebibyteWithoutABlank()
{
    m_credits->write(QByteArray(CreditsFileLimit, '\xdb'));
    QPlainTextEdit* box = m_credits->show();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowExposed(m_credits->window()));
    QCOMPARE(box->document()->blockCount(), 2);
    const QTextBlock block = box->document()->firstBlock();
    QCOMPARE(block.text(), QString(CreditsFileLimit, u'█'));
    // Broken anywhere, each line as full as the first; the box never scrolls sideways.
    const QTextLayout& layout = *block.layout();
    const int perLine = layout.lineAt(0).textLength();
    QVERIFY(perLine > 1);
    QVERIFY(layout.lineAt(0).naturalTextWidth() <= box->viewport()->width());
    // Division rounded up: 10 characters at 4 a line give (10 + 3) / 4 = 3 lines, the last holding
    // only 2, which is why the loop below skips it.
    QCOMPARE(layout.lineCount(), (CreditsFileLimit + perLine - 1) / perLine);
    for (int i = 0; i + 1 < layout.lineCount(); ++i)
        QCOMPARE(layout.lineAt(i).textLength(), perLine);
    QCOMPARE(box->horizontalScrollBar()->maximum(), 0);

    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    // characterCount() includes the final block's separator, after which no caret can stand.
    QCOMPARE(box->textCursor().position(), box->document()->characterCount() - 1);
    QCOMPARE(box->verticalScrollBar()->value(), box->verticalScrollBar()->maximum());
    // This scroll bar counts lines, not pixels, so its maximum falls short of the line count by
    // about the lines in view; 100 allows for those.
    QVERIFY(box->verticalScrollBar()->maximum() > layout.lineCount() - 100);
}

QTEST_MAIN(tst_CreditsLayout)
#include "tst_credits_layout.moc"
