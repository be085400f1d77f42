#include "platform/text/oem_code_page.h"

#include "platform/text/system_error.h"

#include <QCoreApplication>
#include <windows.h>

#include <climits>

namespace platform {
namespace {

Failure CannotDecode(DWORD error)
{
    return platform::CannotDecode(SystemErrorText(int(error)));
}

// Appends one run of bytes with the glyphs of the control bytes, as the console font draws them.
// No MB_ERR_INVALID_CHARS: a byte the code page lacks becomes a default character instead of ending the text.
DWORD AppendGlyphs(QString& text, UINT codePage, const char* bytes, int size)
{
    DWORD flags = MB_USEGLYPHCHARS;
    int length = MultiByteToWideChar(codePage, flags, bytes, size, nullptr, 0);
    // A UTF-8 OEM code page takes no flags.
    if (length == 0 && GetLastError() == ERROR_INVALID_FLAGS) {
        flags = 0;
        length = MultiByteToWideChar(codePage, flags, bytes, size, nullptr, 0);
    }
    if (length == 0)
        return GetLastError();
    const qsizetype start = text.size();
    text.resize(start + length);
    if (MultiByteToWideChar(codePage, flags, bytes, size, reinterpret_cast<wchar_t*>(text.data() + start), length)
        == 0)
        return GetLastError();
    return ERROR_SUCCESS;
}

bool KeepsItsMeaning(char byte)
{
    return byte == '\t' || byte == '\n' || byte == '\r';
}

} // namespace

int OemCodePage()
{
    return int(GetOEMCP());
}

std::variant<QString, Failure> OemText(QByteArrayView bytes)
{
    if (bytes.size() > INT_MAX)
        return CannotDecode(ERROR_ARITHMETIC_OVERFLOW);
    const UINT codePage = GetOEMCP();
    QString text;
    text.reserve(bytes.size());
    // MB_USEGLYPHCHARS would draw tab, LF and CR as glyphs too, so they go round it. No OEM code page has a
    // lead or trail byte below 0x40, so cutting there never splits a character.
    qsizetype start = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && !KeepsItsMeaning(bytes[i]))
            continue;
        if (i > start) {
            if (const DWORD error = AppendGlyphs(text, codePage, bytes.data() + start, int(i - start));
                error != ERROR_SUCCESS)
                return CannotDecode(error);
        }
        if (i < bytes.size())
            text.append(QLatin1Char(bytes[i]));
        start = i + 1;
    }
    return text;
}

} // namespace platform
