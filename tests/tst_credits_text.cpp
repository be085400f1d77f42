/*
 * Checks how the bytes of a credits file become text, in two separate steps. CreditsText gives
 * each line a CR LF end, whatever ended it before, and stops at Ctrl+Z; it works on bytes and
 * leaves the others alone. platform::OemText turns bytes into characters, and is compared with a
 * fixture of 256 code points where the system's OEM code page is 437.
 */
#include "credits/credits_text.h"
#include "platform/text/oem_code_page.h"

#include <QFile>
#include <QtTest>

class tst_CreditsText : public QObject {
    Q_OBJECT
private slots:
    void linesEndWithCrLf_data();
    void linesEndWithCrLf();
    void everyByteGetsItsCodePage437Character();
};

void tst_CreditsText::linesEndWithCrLf_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("empty file") << QByteArray() << QByteArray();
    QTest::newRow("CR LF") << QByteArray("one\r\ntwo\r\n") << QByteArray("one\r\ntwo\r\n");
    QTest::newRow("CR alone") << QByteArray("one\rtwo\r") << QByteArray("one\r\ntwo\r\n");
    QTest::newRow("lone LF") << QByteArray("one\ntwo\n") << QByteArray("one\r\ntwo\r\n");
    // A CR directly followed by LF is one line end; on its own, either byte is a line end too.
    QTest::newRow("mixed") << QByteArray("a\rb\r\nc\nd\r\n") << QByteArray("a\r\nb\r\nc\r\nd\r\n");
    QTest::newRow("no final line end") << QByteArray("one\r\ntwo") << QByteArray("one\r\ntwo\r\n");
    QTest::newRow("one line, no line end") << QByteArray("only") << QByteArray("only\r\n");
    QTest::newRow("only a line end") << QByteArray("\r\n") << QByteArray("\r\n");
    QTest::newRow("empty lines stay") << QByteArray("a\r\n\r\n\r\nb") << QByteArray("a\r\n\r\n\r\nb\r\n");
    QTest::newRow("LF CR is two line ends") << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb\r\n");
    // The first CR stands alone and the second pairs with the LF. In the row above, LF comes
    // first, so nothing pairs.
    QTest::newRow("CR CR LF is two line ends") << QByteArray("a\r\r\nb") << QByteArray("a\r\n\r\nb\r\n");
    QTest::newRow("Ctrl+Z ends the text") << QByteArray("a\r\nb\x1a\r\nc\r\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("Ctrl+Z first") << QByteArray("\x1a" "abc\r\n") << QByteArray();
    // The CR has already ended its line, so no second line end is added at Ctrl+Z.
    QTest::newRow("Ctrl+Z between CR and LF") << QByteArray("a\r\x1a\n") << QByteArray("a\r\n");
    // The lengths keep the NULs in the arrays. The last NUL is a line without an end and gains CR
    // LF, so 8 bytes become 10.
    QTest::newRow("NUL and high bytes stay") << QByteArray("\0a\0\xdb\xb0\r\n\0", 8)
                                            << QByteArray("\0a\0\xdb\xb0\r\n\0\r\n", 10);
}

void tst_CreditsText::linesEndWithCrLf()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, text);
    QCOMPARE(CreditsText(file), text);
}

void tst_CreditsText::everyByteGetsItsCodePage437Character()
{
    // OemText depends on the system's code page, and the fixture fits only this one.
    if (platform::OemCodePage() != 437)
        QSKIP("The system's OEM code page is not 437");

    QFile fixture(QStringLiteral(CP437_FIXTURE));
    QVERIFY2(fixture.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(fixture.errorString()));
    QList<char16_t> expected;
    while (!fixture.atEnd()) {
        bool ok = false;
        expected << char16_t(fixture.readLine().trimmed().toUShort(&ok, 16));
        QVERIFY(ok);
    }
    QCOMPARE(expected.size(), 256);

    // All bytes in one text, NUL first, so that a decoder stopping anywhere shows as a short text.
    QByteArray bytes(256, Qt::Uninitialized);
    for (int byte = 0; byte < 256; ++byte)
        bytes[byte] = char(byte);
    const auto decoded = platform::OemText(bytes);
    // The result is a variant, and std::get would throw if it held something other than the text.
    QVERIFY(std::holds_alternative<QString>(decoded));
    const QString text = std::get<QString>(decoded);
    // Checked before the loop, which reads text.at(byte) up to 255.
    QCOMPARE(text.size(), 256);
    for (int byte = 0; byte < 256; ++byte)
        QVERIFY2(text.at(byte).unicode() == expected.at(byte),
                 qPrintable(QStringLiteral("byte %1 gave U+%2, not U+%3")
                                .arg(byte)
                                .arg(text.at(byte).unicode(), 4, 16, QLatin1Char('0'))
                                .arg(expected.at(byte), 4, 16, QLatin1Char('0'))));
}

QTEST_APPLESS_MAIN(tst_CreditsText)
#include "tst_credits_text.moc"
