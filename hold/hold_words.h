#pragma once

// What velmor-hold says in its console, in English and German: each text once for both systems, in
// UTF-8, with %1, %2 and %3 for what it names.

#include "user_language.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace hold {

struct Words {
    const char* ended;
    const char* endedBySignal;
    const char* cannotStart;
    const char* endUnknown;
    const char* pressEnter;
};

inline constexpr Words EnglishWords {
    "%1 ended with exit status %2.",
    "%1 was ended by signal %2 (%3).",
    "%1 cannot be started: %2.",
    "%1: its end cannot be told: %2.",
    " Press Enter to close.",
};

inline constexpr Words GermanWords {
    "%1 wurde mit dem Exit-Status %2 beendet.",
    "%1 wurde durch das Signal %2 (%3) beendet.",
    "%1 kann nicht gestartet werden: %2.",
    "%1: Wie es endete, lässt sich nicht sagen: %2.",
    " Zum Schließen die Eingabetaste drücken.",
};

inline const Words& WordsIn(Language language)
{
    return language == Language::German ? GermanWords : EnglishWords;
}

// text with %1, %2 ... replaced by the values in their order; a value's own "%2" stays as it is.
inline std::string Filled(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t index = i + 1 < text.size() ? std::size_t(text[i + 1] - '1') : values.size();
        if (text[i] == '%' && index < values.size()) {
            filled += values.begin()[index];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

} // namespace hold
