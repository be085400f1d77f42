#include "platform/oem_code_page.h"

#include "platform/system_error.h"

#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace platform {
namespace {

Failure CannotDecode(int error)
{
    return {QStringLiteral("The text cannot be decoded with code page %1.").arg(OemCodePage()), SystemErrorText(error)};
}

} // namespace

int OemCodePage()
{
    return 437;
}

std::variant<QString, Failure> OemText(QByteArrayView bytes)
{
    const char* utf16 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
    const iconv_t converter = ::iconv_open(utf16, "CP437");
    if (converter == iconv_t(-1))
        return CannotDecode(errno);

    // Code page 437 gives one UTF-16 unit a byte. iconv counts lengths, so a NUL goes through like any byte.
    QString text(bytes.size(), Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    char* const outStart = reinterpret_cast<char*>(text.data());
    char* out = outStart;
    size_t outLeft = size_t(text.size()) * sizeof(QChar);
    while (inLeft > 0 && ::iconv(converter, &in, &inLeft, &out, &outLeft) == size_t(-1)) {
        if (errno != EILSEQ || outLeft < sizeof(QChar)) {
            const int error = errno;
            ::iconv_close(converter);
            return CannotDecode(error);
        }
        // A converter that lacks a byte would stop there; the text goes on with a replacement character.
        const char16_t replacement = QChar::ReplacementCharacter;
        std::memcpy(out, &replacement, sizeof replacement);
        out += sizeof replacement;
        outLeft -= sizeof replacement;
        ++in;
        --inLeft;
    }
    ::iconv_close(converter);
    text.truncate((out - outStart) / qsizetype(sizeof(QChar)));
    return text;
}

} // namespace platform
