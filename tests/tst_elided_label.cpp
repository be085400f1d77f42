/*
 * Compares ElidedLabel with a label whose text the style paints directly, image against image,
 * while the text fits. The same label is then made too narrow, and its shown text has to end in an
 * ellipsis and fit the new width.
 */
#include "shell/elided_label.h"

#include <QPainter>
#include <QStyle>
#include <QtTest>

// A text that fits is drawn where and as the style draws a label's text; one that does not is cut with an
// ellipsis.
class tst_ElidedLabel : public QObject {
    Q_OBJECT
private slots:
    void drawsAsALabel_data();
    void drawsAsALabel();
};

namespace {

// The label's text as the style draws it.
class StyleDrawnLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Without Qt::TextShowMnemonic among the flags, drawItemText leaves ampersands as they
        // are, and it does not interpret markup.
        QPainter painter(this);
        style()->drawItemText(&painter, contentsRect(), int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                              text(), foregroundRole());
    }
};

} // namespace

void tst_ElidedLabel::drawsAsALabel_data()
{
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<QString>("text");
    QTest::newRow("right") << Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter) << Qt::LeftToRight
                           << QStringLiteral("Super Game.iso");
    QTest::newRow("left") << Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) << Qt::LeftToRight
                          << QStringLiteral("Super Game · GSGE8P · Disc 1");
    QTest::newRow("centred") << Qt::Alignment(Qt::AlignCenter) << Qt::LeftToRight << QStringLiteral("Disc 1 ");
    // Qt mirrors AlignLeft in a right-to-left layout, so this text belongs at the right edge.
    QTest::newRow("left, right to left") << Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) << Qt::RightToLeft
                                         << QStringLiteral("Super Game · GSGE8P · Disc 1");
    QTest::newRow("markup and ampersands") << Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) << Qt::LeftToRight
                                           << QStringLiteral("<b>x</b> & &amp; y.iso");
}

void tst_ElidedLabel::drawsAsALabel()
{
    QFETCH(Qt::Alignment, alignment);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(QString, text);
    QWidget window;
    ElidedLabel elided(Qt::ElideRight, &window);
    StyleDrawnLabel label(&window);
    // Both labels get the same settings in one loop, so a difference between the images can only
    // come from how they draw.
    for (QLabel* each : std::initializer_list<QLabel*> {&elided, &label}) {
        each->setTextFormat(Qt::PlainText);
        each->setAlignment(alignment);
        each->setLayoutDirection(direction);
        each->resize(300, 20);
        each->setText(text);
    }
    // Fails first if 300 pixels do not hold the text in the font at hand, before the images are
    // compared.
    QCOMPARE(elided.shownText(), text);
    QCOMPARE(elided.grab().toImage(), label.grab().toImage());

    // Half the measured width is too narrow in whatever font the test gets, which a fixed number
    // would not ensure.
    elided.resize(elided.fontMetrics().horizontalAdvance(text) / 2, 20);
    QVERIFY(elided.shownText().endsWith(QChar(0x2026)));
    QVERIFY(elided.fontMetrics().horizontalAdvance(elided.shownText()) <= elided.width());
}

QTEST_MAIN(tst_ElidedLabel)
#include "tst_elided_label.moc"
