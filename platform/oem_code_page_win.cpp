/*
 * Decodes bytes from the system's OEM code page in two passes: the first measures the UTF-16
 * length, the second fills a string of exactly that size. A failed pass becomes a Failure with the
 * system's error text.
 */
#include "platform/oem_code_page.h"

#include "platform/system_error.h"

#include <windows.h>

#include <climits>

namespace platform {
namespace {

Failure CannotDecode(DWORD error)
{
    return {QStringLiteral("The text cannot be decoded with code page %1.").arg(OemCodePage()),
            SystemErrorText(int(error))};
}

} // namespace

int OemCodePage()
{
    return int(GetOEMCP());
}

std::variant<QString, Failure> OemText(QByteArrayView bytes)
{
    // MultiByteToWideChar fails on a length of 0, so empty input is answered here.
    if (bytes.isEmpty())
        return QString();
    // The length is passed as an int, which cannot hold more.
    if (bytes.size() > INT_MAX)
        return CannotDecode(ERROR_ARITHMETIC_OVERFLOW);
    // No MB_ERR_INVALID_CHARS: a byte the code page lacks becomes a default character instead of ending the text.
    const UINT codePage = GetOEMCP();
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    if (length == 0)
        return CannotDecode(GetLastError());
    QString text(length, Qt::Uninitialized);
    if (MultiByteToWideChar(codePage, 0, bytes.data(), int(bytes.size()), reinterpret_cast<wchar_t*>(text.data()),
                            length)
        == 0)
        return CannotDecode(GetLastError());
    return text;
}

} // namespace platform
