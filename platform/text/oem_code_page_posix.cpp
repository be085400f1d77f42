#include "platform/text/oem_code_page.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <array>

namespace platform {
namespace {

// The glyphs that the DOS screen font draws for the control bytes 1 to 31 and 127. Tab, LF and CR keep
// their meaning, as the text box needs them.
constexpr std::array<char16_t, 32> ControlGlyphs {
    u'\0',    u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
    u'\u25D8', u'\t',    u'\n',     u'\u2642', u'\u2640', u'\r',     u'\u266B', u'\u263C',
    u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
    u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC',
};
constexpr char16_t HouseGlyph = u'\u2302';
// ICU's IBM437 gives the Greek mu for this byte; Windows and the DOS tables give the micro sign.
constexpr unsigned char MicroByte = 0xE6;
constexpr char16_t MicroSign = u'\u00B5';

} // namespace

int OemCodePage()
{
    return 437;
}

std::variant<QString, Failure> OemText(QByteArrayView bytes)
{
    QStringDecoder decoder("IBM437");
    if (!decoder.isValid())
        return CannotDecode(QCoreApplication::translate("Credits", "This Qt has no converter for IBM437."));
    QString text = decoder.decode(bytes);
    // Code page 437 gives one UTF-16 unit a byte, so the control bytes are found at their own places.
    if (text.size() != bytes.size())
        return CannotDecode(QCoreApplication::translate("Credits", "The converter gave %1 characters for %2 bytes.")
                                .arg(QString::number(text.size()), QString::number(bytes.size())));
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < ControlGlyphs.size())
            out[i] = ControlGlyphs[byte];
        else if (byte == 0x7F)
            out[i] = HouseGlyph;
        else if (byte == MicroByte)
            out[i] = MicroSign;
    }
    return text;
}

} // namespace platform
