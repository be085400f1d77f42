/*
 * Converts between UTF-16 and a code page with the system's own calls, asking first for the length
 * and then for the result. SurvivesCodePage goes to bytes and back and compares, while
 * BestFitInCodePage lets the system substitute characters and has TextInCodePage read the bytes
 * back strictly. Empty input is answered before any conversion, because a length of 0 from these
 * calls means failure.
 */
#include "platform/text/ansi_text.h"

#include <QString>
#include <windows.h>

#include <climits>
#include <string>

namespace platform {

int SystemAnsiCodePage()
{
    return int(GetACP());
}

bool SurvivesCodePage(QStringView text, int codePage)
{
    if (text.isEmpty())
        return true;
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    const int size = int(text.size());
    // UTF-8 takes neither the flag nor a default character; it has bytes for every character but a lone
    // surrogate, which the way back shows.
    const bool utf8 = codePage == CP_UTF8;
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* defaultUsed = utf8 ? nullptr : &usedDefault;
    const int length = WideCharToMultiByte(UINT(codePage), flags, wide, size, nullptr, 0, nullptr, defaultUsed);
    if (length <= 0 || usedDefault)
        return false;
    std::string bytes(std::size_t(length), '\0');
    WideCharToMultiByte(UINT(codePage), flags, wide, size, bytes.data(), length, nullptr, defaultUsed);
    if (usedDefault)
        return false;
    const int backLength = MultiByteToWideChar(UINT(codePage), MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
    // A failed call gives 0, which cannot equal size, as empty text has returned above.
    if (backLength != size)
        return false;
    std::wstring back(std::size_t(backLength), L'\0');
    MultiByteToWideChar(UINT(codePage), MB_ERR_INVALID_CHARS, bytes.data(), length, back.data(), backLength);
    // Equal lengths are not enough: in UTF-8 a lone surrogate becomes U+FFFD, also one unit, and
    // only this comparison shows it.
    return back.compare(0, back.size(), wide, std::size_t(size)) == 0;
}

std::optional<QString> BestFitInCodePage(QStringView text, int codePage)
{
    if (text.isEmpty())
        return QString();
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    const int size = int(text.size());
    const int length = WideCharToMultiByte(UINT(codePage), 0, wide, size, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return std::nullopt;
    std::string bytes(std::size_t(length), '\0');
    if (WideCharToMultiByte(UINT(codePage), 0, wide, size, bytes.data(), length, nullptr, nullptr) != length)
        return std::nullopt;
    return TextInCodePage(bytes, codePage);
}

std::optional<QString> TextInCodePage(QByteArrayView bytes, int codePage)
{
    if (bytes.isEmpty())
        return QString();
    // The system takes the length as an int, so the cast below must not cut it.
    if (bytes.size() > INT_MAX)
        return std::nullopt;
    const int size = int(bytes.size());
    const int length = MultiByteToWideChar(UINT(codePage), MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    QString text(length, Qt::Uninitialized);
    // wchar_t is a UTF-16 unit on Windows, so the call fills the string in place; a shorter result
    // would leave uninitialized characters.
    if (MultiByteToWideChar(UINT(codePage), MB_ERR_INVALID_CHARS, bytes.data(), size,
                            reinterpret_cast<wchar_t*>(text.data()), length)
        != length)
        return std::nullopt;
    return text;
}

} // namespace platform
