#include "platform/text/ansi_text.h"

#include <QByteArray>
#include <QString>

#include <iconv.h>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

// glibc's iconv, not QStringEncoder or QStringDecoder: beyond UTF and Latin-1, Qt's converters come from ICU,
// which Debian's Qt 6.4 links (it knows windows-1252) but a Qt may be built without, and then the names
// are simply unknown to it; glibc always has every ANSI code page under its CPnnnn name. Without
// //TRANSLIT it fails on a character that has no bytes of its own there, and a mapping that only goes
// one way (¥ to 0x5C in code page 932, an accent composed in 1258) shows in the round trip.
namespace platform {
namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : m_handle(iconv_open(to, from)) {}
    ~Converter()
    {
        if (IsValid())
            iconv_close(m_handle);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool IsValid() const { return m_handle != iconv_t(-1); }

    // The bytes converted whole, without an irreversible step; nothing when that cannot be.
    std::optional<QByteArray> Convert(QByteArray in) const
    {
        // From the initial state, whatever a failed conversion before left.
        iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
        // No code page takes more than four bytes for a UTF-8 byte, nor UTF-8 more than three for one of them.
        QByteArray out(in.size() * 4 + 4, Qt::Uninitialized);
        char* inAt = in.data();
        std::size_t inLeft = std::size_t(in.size());
        char* outAt = out.data();
        std::size_t outLeft = std::size_t(out.size());
        const std::size_t irreversible = iconv(m_handle, &inAt, &inLeft, &outAt, &outLeft);
        if (irreversible != 0 || iconv(m_handle, nullptr, nullptr, &outAt, &outLeft) != 0)
            return std::nullopt;
        out.truncate(outAt - out.data());
        return out;
    }

private:
    iconv_t m_handle;
};

QByteArray CodePageName(int codePage)
{
    return codePage == 65001 ? QByteArray("UTF-8") : "CP" + QByteArray::number(codePage);
}

// Opening a converter looks its tables up anew each time, which costs more than a disc header's title
// takes to convert: one is kept for each direction and code page (and thread, as a converter holds state).
const Converter& KeptConverter(int codePage, bool toCodePage)
{
    thread_local std::map<std::pair<int, bool>, Converter> kept;
    const auto found = kept.find({codePage, toCodePage});
    if (found != kept.end())
        return found->second;
    const QByteArray name = CodePageName(codePage);
    return kept.emplace(std::piecewise_construct, std::forward_as_tuple(codePage, toCodePage),
                        std::forward_as_tuple(toCodePage ? name.constData() : "UTF-8",
                                              toCodePage ? "UTF-8" : name.constData()))
        .first->second;
}

} // namespace

int SystemAnsiCodePage()
{
    return 0;
}

bool SurvivesCodePage(QStringView text, int codePage)
{
    const Converter& toCodePage = KeptConverter(codePage, true);
    const Converter& back = KeptConverter(codePage, false);
    if (!toCodePage.IsValid() || !back.IsValid())
        return false;
    const QByteArray utf8 = text.toUtf8();
    const std::optional<QByteArray> bytes = toCodePage.Convert(utf8);
    const std::optional<QByteArray> again = bytes ? back.Convert(*bytes) : std::nullopt;
    // A lone surrogate, which UTF-8 has no bytes for, does not come back either.
    return again && *again == utf8 && QString::fromUtf8(utf8) == text;
}

std::optional<QString> BestFitInCodePage(QStringView, int)
{
    return std::nullopt;
}

std::optional<QString> TextInCodePage(QByteArrayView bytes, int codePage)
{
    const Converter& toUtf8 = KeptConverter(codePage, false);
    if (!toUtf8.IsValid())
        return std::nullopt;
    const std::optional<QByteArray> utf8 = toUtf8.Convert(bytes.toByteArray());
    if (!utf8)
        return std::nullopt;
    return QString::fromUtf8(*utf8);
}

} // namespace platform
