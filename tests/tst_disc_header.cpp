/*
 * Builds the first bytes of disc images in memory, has ReadDiscHeader read them, and compares both
 * the reading and the line that DiscHeaderText makes of it. Header lays out the bytes of a row and
 * Described the fields expected from them, so the two calls of a row take the same ID, disc number
 * and version but may differ in the title. A reading is a variant: either a DiscHeader or the
 * reason why there is none. Titles under region J are expected as Shift-JIS, those under E and P
 * as Windows-1252.
 */
#include "image/disc_header.h"

#include <QtTest>

Q_DECLARE_METATYPE(DiscHeaderReading)

// What QCOMPARE prints of a reading.
char* toString(const DiscHeaderReading& reading)
{
    // Once this branch has returned for a missing header, the variant holds a DiscHeader and the
    // std::get below cannot throw.
    if (const auto* none = std::get_if<NoDiscHeader>(&reading))
        return qstrdup(*none == NoDiscHeader::ShortFile ? "short file" : "wrong magic");
    const DiscHeader& header = std::get<DiscHeader>(reading);
    // The title goes in last, so a "%1" within it is not taken for a placeholder. QCOMPARE frees
    // the text with delete[], hence the copy by qstrdup.
    return qstrdup(QStringLiteral("id %1, region %2, maker %3, disc %4, version %5, title \"%6\"")
                       .arg(header.id, header.region, header.maker)
                       .arg(header.discNumber)
                       .arg(header.version)
                       .arg(header.title)
                       .toUtf8()
                       .constData());
}

namespace {

// None of the four bytes is zero, so the conversion from a C string takes all four and stops at
// the closing NUL.
constexpr char Magic[] = "\xC2\x33\x9F\x3D";

// A header as a disc has it: the ID at 0, the disc number and the version after it, the magic word at
// 0x1C and the title from 0x20, NUL after NUL to its end.
QByteArray Header(const QByteArray& id, const QByteArray& title, int disc = 0, int version = 0)
{
    // Each replace below puts in as many bytes as it takes out, so the size stays DiscHeaderSize
    // as long as the title fits. The ID has to be six bytes: a longer one would be overwritten
    // from offset 6 by the disc number.
    QByteArray bytes(DiscHeaderSize, '\0');
    bytes.replace(0, id.size(), id);
    bytes[6] = char(disc);
    bytes[7] = char(version);
    bytes.replace(0x1C, 4, Magic);
    bytes.replace(0x20, title.size(), title);
    return bytes;
}

DiscHeader Described(const QString& id, const QString& title, int disc = 0, int version = 0)
{
    // The region is the fourth character of the ID and the maker what follows: "GSGE8P" gives
    // region E and maker 8P. An ID of fewer than four characters would be read out of range.
    return {id, id[3], id.sliced(4), disc, version, title};
}

} // namespace

// The header as the bytes of a file give it, and the line that the window shows of it.
class tst_DiscHeader : public QObject {
    Q_OBJECT
private slots:
    void reading_data();
    void reading();
};

void tst_DiscHeader::reading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<DiscHeaderReading>("reading");
    QTest::addColumn<QString>("text");

    // The disc number counts from 0 in the header and from 1 in the text, so the 0 stored here
    // shows as "Disc 1".
    QTest::newRow("American disc")
        << Header("GSGE8P", "Super Game") << DiscHeaderReading(Described("GSGE8P", "Super Game"))
        << QStringLiteral("Super Game · GSGE8P · Disc 1");
    // The literal is split after \xC9 because a hex escape takes in all hex digits that follow,
    // and the c of "clair" is one. Byte 0x80 is the euro sign in Windows-1252 but a control
    // character in Latin-1, so it tells the two apart.
    QTest::newRow("European second disc, Windows-1252 letters")
        << Header("GZLP01", "\xC9" "clair \xC6r\xF8 \x80", 1, 2)
        << DiscHeaderReading(Described("GZLP01", QStringLiteral("Éclair Ærø €"), 1, 2))
        << QStringLiteral("Éclair Ærø € · GZLP01 · Disc 2");
    // A second byte may lie in the ASCII range: 0x83 0x5B is the one letter ゼ, though 0x5B alone
    // is a bracket. The half-width kana at the end take one byte each.
    QTest::newRow("Japanese disc, Shift-JIS title with half-width kana")
        << Header("GZLJ01", "\x83\x5B\x83\x8B\x83\x5F\x82\xCC\x93\x60\x90\xE0\x20\xBD\xB0\xCA\xDF\xB0")
        << DiscHeaderReading(Described("GZLJ01", QStringLiteral("ゼルダの伝説 ｽｰﾊﾟｰ")))
        << QStringLiteral("ゼルダの伝説 ｽｰﾊﾟｰ · GZLJ01 · Disc 1");
    // Bytes above 127 are no signed numbers.
    QTest::newRow("last disc number and version a byte holds")
        << Header("GSGE8P", "Game", 255, 255) << DiscHeaderReading(Described("GSGE8P", "Game", 255, 255))
        << QStringLiteral("Game · GSGE8P · Disc 256");
    QTest::newRow("markup and ampersands stay as they are")
        << Header("GSGE8P", "<b>Tom</b> &amp; Jerry") << DiscHeaderReading(Described("GSGE8P", "<b>Tom</b> &amp; Jerry"))
        << QStringLiteral("<b>Tom</b> &amp; Jerry · GSGE8P · Disc 1");
    // 0xA0 is the no-break space of Windows-1252, and it is trimmed like the plain ones.
    QTest::newRow("blanks around the title")
        << Header("GSGE8P", "  Game \xA0 ") << DiscHeaderReading(Described("GSGE8P", "Game"))
        << QStringLiteral("Game · GSGE8P · Disc 1");
    {
        // The field holds 0x3E0 bytes; what follows it is no part of the title.
        QByteArray bytes = Header("GSGE8P", QByteArray(0x3E0, 'A'));
        // The title field ends at 0x20 + 0x3E0 = 0x400, so the Bs follow the last A directly, and
        // only the length of the field can end the title.
        bytes.replace(0x400, 0x40, QByteArray(0x40, 'B'));
        QTest::newRow("title without its NUL fills its field, no more")
            << bytes << DiscHeaderReading(Described("GSGE8P", QString(0x3E0, u'A'))) << QString(0x3E0, u'A') + QStringLiteral(" · GSGE8P · Disc 1");
    }
    // The length 9 is given because the literal alone would end at its NUL and leave out "Junk".
    QTest::newRow("the title ends at its first NUL")
        << Header("GSGE8P", QByteArray("Game\0Junk", 9)) << DiscHeaderReading(Described("GSGE8P", "Game"))
        << QStringLiteral("Game · GSGE8P · Disc 1");

    // A title that cannot be shown leaves the ID and the disc alone.
    const QString idAlone = QStringLiteral("GSGE8P · Disc 1");
    QTest::newRow("empty title") << Header("GSGE8P", "") << DiscHeaderReading(Described("GSGE8P", "")) << idAlone;
    QTest::newRow("blank title") << Header("GSGE8P", "   ") << DiscHeaderReading(Described("GSGE8P", "")) << idAlone;
    QTest::newRow("a control byte in the title")
        << Header("GSGE8P", "Super\x07Game") << DiscHeaderReading(Described("GSGE8P", "")) << idAlone;
    QTest::newRow("a line break in the title")
        << Header("GSGE8P", "Super\nGame") << DiscHeaderReading(Described("GSGE8P", "")) << idAlone;
    // One byte without a letter empties the whole title; it is not replaced or skipped, unlike a
    // bad byte in the ID.
    QTest::newRow("a byte Windows-1252 has no letter for")
        << Header("GSGE8P", "Super \x81 Game") << DiscHeaderReading(Described("GSGE8P", "")) << idAlone;
    const QString japaneseIdAlone = QStringLiteral("GZLJ01 · Disc 1");
    QTest::newRow("Shift-JIS lead byte cut off by the NUL")
        << Header("GZLJ01", "\x83\x5B\x83") << DiscHeaderReading(Described("GZLJ01", "")) << japaneseIdAlone;
    // A blank is no valid second byte in Shift-JIS. This row has to stay ahead of the next, which
    // needs a failed title before it to show anything.
    QTest::newRow("Shift-JIS lead byte before a blank")
        << Header("GZLJ01", "\x83 Game") << DiscHeaderReading(Described("GZLJ01", "")) << japaneseIdAlone;
    // The converter is kept from one title to the next: what a failed one left must not reach this one.
    QTest::newRow("a Shift-JIS title after titles that do not decode")
        << Header("GZLJ01", "\x83\x5B\x83\x8B\x83\x5F") << DiscHeaderReading(Described("GZLJ01", QStringLiteral("ゼルダ")))
        << QStringLiteral("ゼルダ · GZLJ01 · Disc 1");
    // Each unreadable byte, the NUL included, becomes one U+FFFD, so the ID keeps six characters
    // and the region E stays at index 3.
    QTest::newRow("ID bytes that are no letters")
        << Header(QByteArray("GS\0E8\x90", 6), "Game")
        << DiscHeaderReading(Described(QStringLiteral("GS\uFFFDE8\uFFFD"), "Game"))
        << QStringLiteral("Game · GS\uFFFDE8\uFFFD · Disc 1");

    const QString noHeader = QStringLiteral("No GCM or GCiSO disc header: the tool may refuse it.");
    QTest::newRow("empty file") << QByteArray() << DiscHeaderReading(NoDiscHeader::ShortFile) << noHeader;
    QTest::newRow("one byte short of the header")
        << Header("GSGE8P", "Super Game").chopped(1) << DiscHeaderReading(NoDiscHeader::ShortFile) << noHeader;
    // Long enough to pass as a header, so here the magic word decides and not the size.
    QTest::newRow("zeros in place of the magic word")
        << QByteArray(DiscHeaderSize, '\0') << DiscHeaderReading(NoDiscHeader::WrongMagic) << noHeader;
    {
        QByteArray bytes = Header("GSGE8P", "Super Game");
        bytes.replace(0x1C, 4, QByteArray(4, '\0'));
        bytes.replace(0x18, 4, "\x5D\x1C\x9E\xA3");
        QTest::newRow("another magic word four bytes before") << bytes << DiscHeaderReading(NoDiscHeader::WrongMagic)
                                                              << noHeader;
    }
    {
        QByteArray bytes = Header("GSGE8P", "Super Game");
        // 0x1F is the last byte of the word at 0x1C; 0x3D becomes 0x3C, which a comparison of only
        // the first three bytes would miss.
        bytes[0x1F] = '\x3C';
        QTest::newRow("magic word off by one bit") << bytes << DiscHeaderReading(NoDiscHeader::WrongMagic) << noHeader;
    }
    {
        // A plain ISO 9660 image: zeros up to its volume descriptor at 32 KiB.
        QByteArray bytes(0x8800, '\0');
        // The descriptor starts at 0x8000 and has its type in the first byte, so its identifier
        // stands at 0x8001.
        bytes.replace(0x8001, 5, "CD001");
        QTest::newRow("ISO 9660 image") << bytes << DiscHeaderReading(NoDiscHeader::WrongMagic) << noHeader;
    }
}

void tst_DiscHeader::reading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(DiscHeaderReading, reading);
    QFETCH(QString, text);

    const DiscHeaderReading read = ReadDiscHeader(bytes);
    QCOMPARE(read, reading);
    // The text is made from what was read, not from the expected reading. QCOMPARE leaves the
    // function when it fails, so this line runs only for a correct reading.
    QCOMPARE(DiscHeaderText(read), text);
}

QTEST_GUILESS_MAIN(tst_DiscHeader)
#include "tst_disc_header.moc"
