#pragma once

// Which language velmor-hold speaks: the one the program's own messages take on the same system, so
// that the console's words match the window's. No Qt here: velmor-hold is a small program of its own.

#include <string_view>
#include <vector>

namespace hold {

enum class Language { English, German };

namespace detail {

// The language part of a locale or language name: "de" of "de_AT.UTF-8", "de-CH" or "de@euro".
inline std::string_view LanguagePart(std::string_view name)
{
    return name.substr(0, name.find_first_of("_-.@"));
}

} // namespace detail

// The user's languages, first first, as the program takes them: where the first is English, or C or
// POSIX (the program's own language), English; else German where German is among them, as the
// program's catalogue of German is then found; else English.
inline Language LanguageOf(const std::vector<std::string_view>& languages)
{
    if (languages.empty())
        return Language::English;
    const std::string_view first = detail::LanguagePart(languages.front());
    if (first == "en" || first == "C" || first == "POSIX")
        return Language::English;
    for (const std::string_view language : languages) {
        if (detail::LanguagePart(language) == "de")
            return Language::German;
    }
    return Language::English;
}

// The user's languages on POSIX, as Qt reads them from the environment (a null pointer is an unset
// variable): the entries of LANGUAGE, else the locale of messages (the first of LC_ALL, LC_MESSAGES and
// LANG that is set); none where that locale is C or POSIX or none is set, as LANGUAGE has no say then.
inline std::vector<std::string_view> LanguagesOfEnvironment(const char* language, const char* lcAll,
                                                            const char* lcMessages, const char* lang)
{
    std::string_view messages;
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value && *value) {
            messages = value;
            break;
        }
    }
    if (messages.empty() || messages == "C" || messages == "POSIX")
        return {};
    std::vector<std::string_view> languages;
    for (std::string_view rest = language ? language : ""; !rest.empty();) {
        const std::size_t colon = rest.find(':');
        if (const std::string_view entry = rest.substr(0, colon); !entry.empty())
            languages.push_back(entry);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    if (languages.empty())
        languages.push_back(messages);
    return languages;
}

} // namespace hold
