#pragma once

// What of a title velmor-hold shows: printable text only, whatever it was given, so that no byte of it
// reaches the console as a command.

#include <cstddef>
#include <string>
#include <string_view>

namespace hold {

inline constexpr std::size_t TitleBytes = 400;

// The title as UTF-8 for a terminal's title sequence: a byte that is no part of a UTF-8 letter, and a
// control letter (C0, DEL, C1: a terminal obeys them even inside that sequence), becomes '?'; so does
// every letter beyond ASCII where the terminal does not read UTF-8. At most TitleBytes bytes.
inline std::string PrintableTitle(std::string_view given, bool utf8)
{
    std::string shown;
    std::size_t i = 0;
    while (i < given.size()) {
        const auto lead = static_cast<unsigned char>(given[i]);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                                             : lead >= 0xF0 && lead < 0xF5                     ? 4
                                                                                               : 0;
        char32_t letter = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = i + k < given.size() ? static_cast<unsigned char>(given[i + k]) : 0;
            if ((next & 0xC0) != 0x80) {
                length = 0;
                break;
            }
            letter = letter << 6 | (next & 0x3F);
        }
        // Overlong forms, surrogates and letters beyond U+10FFFF are no UTF-8 either.
        const bool wellFormed = length != 0 && !(length == 3 && letter < 0x800) && !(length == 4 && letter < 0x10000)
                                && !(letter >= 0xD800 && letter < 0xE000) && letter <= 0x10FFFF;
        const bool control = letter < 0x20 || (letter >= 0x7F && letter < 0xA0);
        const std::size_t taken = length == 0 ? 1 : length;
        const bool keep = wellFormed && !control && (utf8 || letter < 0x80);
        const std::size_t adds = keep ? taken : 1;
        if (shown.size() + adds > TitleBytes)
            break;
        if (keep)
            shown.append(given.substr(i, taken));
        else
            shown += '?';
        i += taken;
    }
    return shown;
}

// The same for a Windows console's title, which takes UTF-16: controls and halves of surrogate pairs
// become '?'. At most TitleBytes letters.
inline std::wstring PrintableTitle(std::wstring_view given)
{
    std::wstring shown;
    for (std::size_t i = 0; i < given.size() && shown.size() < TitleBytes; ++i) {
        const wchar_t c = given[i];
        const bool high = c >= 0xD800 && c < 0xDC00;
        const bool low = c >= 0xDC00 && c < 0xE000;
        if (high && i + 1 < given.size() && given[i + 1] >= 0xDC00 && given[i + 1] < 0xE000) {
            if (shown.size() + 2 > TitleBytes)
                break;
            shown.append(given.substr(i, 2));
            ++i;
        } else {
            shown += c < 0x20 || (c >= 0x7F && c < 0xA0) || high || low ? L'?' : c;
        }
    }
    return shown;
}

} // namespace hold
