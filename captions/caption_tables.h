#pragma once

#include <QStringView>

#include <array>
#include <span>

class QWidget;

// The languages of the captions. Each is a column of the caption table, in this order.
enum class Language { German, English };

// A language as the language menu offers it: the object name of its item. Its caption is the row of
// that name in the caption table.
struct LanguageItem {
    Language language;
    const char* objectName;
};

// The items of the language menu, in their order there.
inline constexpr std::array LanguageItems {
    LanguageItem {Language::English, "mnuEnglish"},
    LanguageItem {Language::German, "mnuDeutsch"},
};

// One caption that switches with the language: the control's object name and its text in each
// language, by the order of Language.
struct CaptionRow {
    QStringView control;
    std::array<QStringView, LanguageItems.size()> text;

    constexpr QStringView in(Language language) const { return text[static_cast<std::size_t>(language)]; }
};

// The captions that switch with the language, in the order they are written.
std::span<const CaptionRow> CaptionTable();

// Writes each caption of the language into the control of that name among the window's children; a
// label's caption is also the accessible name of the check box it labels (its buddy). The language's item
// in the language menu is checked, the others not.
void ApplyCaptionTable(QWidget& window, Language language);
