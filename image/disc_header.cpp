/*
 * Checks the start of an image for its length and magic word, decodes its fields into a DiscHeader
 * and turns the result into one line of text. The length check comes first and covers every offset
 * used after it: the title, the last field, ends at 0x20 + 0x3E0 = 0x400. The region letter is
 * taken before the title because it picks the title's code page.
 */
#include "image/disc_header.h"

#include "platform/text/ansi_text.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr qsizetype IdSize = 6;
constexpr qsizetype DiscNumberAt = 6;
constexpr qsizetype VersionAt = 7;
constexpr qsizetype MagicAt = 0x1C;
constexpr char Magic[] = {'\xC2', '\x33', '\x9F', '\x3D'};
constexpr qsizetype TitleAt = 0x20;
constexpr qsizetype TitleSize = 0x3E0;

constexpr int ShiftJis = 932;
constexpr int Western = 1252;

// The ID as letters: a byte that is no printable ASCII letter shows as the replacement character.
QString IdText(QByteArrayView bytes)
{
    QString id;
    // One character comes out for each byte, so the ID keeps its six positions and ReadDiscHeader
    // can index it even when bytes are unprintable.
    for (const char byte : bytes)
        id += byte > ' ' && byte < '\x7F' ? QChar(QLatin1Char(byte)) : QChar(QChar::ReplacementCharacter);
    return id;
}

QString TitleText(QByteArrayView field, QChar region)
{
    // A title that fills its field has no terminating zero and is taken whole.
    const qsizetype end = field.indexOf('\0');
    const QByteArrayView bytes = end < 0 ? field : field.first(end);
    const std::optional<QString> text = platform::TextInCodePage(bytes, region == u'J' ? ShiftJis : Western);
    if (!text)
        return {};
    // Windows-1252 gives its unused bytes as C1 control characters.
    if (std::any_of(text->cbegin(), text->cend(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return {};
    return text->trimmed();
}

} // namespace

DiscHeaderReading ReadDiscHeader(QByteArrayView bytes)
{
    if (bytes.size() < DiscHeaderSize)
        return NoDiscHeader::ShortFile;
    if (bytes.sliced(MagicAt, sizeof Magic) != QByteArrayView(Magic, sizeof Magic))
        return NoDiscHeader::WrongMagic;
    DiscHeader header;
    header.id = IdText(bytes.first(IdSize));
    header.region = header.id[3];
    header.maker = header.id.sliced(4);
    // Through unsigned char, since plain char may be signed: byte 0xFF gives 255, not -1.
    header.discNumber = static_cast<unsigned char>(bytes[DiscNumberAt]);
    header.version = static_cast<unsigned char>(bytes[VersionAt]);
    header.title = TitleText(bytes.sliced(TitleAt, TitleSize), header.region);
    return header;
}

QString DiscHeaderText(const DiscHeaderReading& reading)
{
    const auto* header = std::get_if<DiscHeader>(&reading);
    if (!header)
        // Short enough to be read whole in the status bar's one line, in either language.
        return QCoreApplication::translate("Image", "No GCM or GCiSO disc header: the tool may refuse it.");
    // discNumber counts from 0, so 0 shows as Disc 1.
    QStringList parts {header->id, QCoreApplication::translate("Image", "Disc %1").arg(header->discNumber + 1)};
    if (!header->title.isEmpty())
        parts.prepend(header->title);
    return parts.join(QStringLiteral(" \u00B7 "));
}
