#include "captions/caption_tables.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QWidget>

#include <algorithm>

namespace {

// The program's own captions, as they have always stood: "Perferences" and "Verbesserste Neuplazierung"
// are its words, which users and their guides know; they are not to be corrected.
constexpr CaptionRow Captions[] {
    // control       German                                              English
    {u"Label1",     {u"Name :",                                          u"Title :"}},
    {u"Label2",     {u"Grösse :",                                        u"Size :"}},
    {u"Label4",     {u"[ T ] Verbesserste Neuplazierung der Dateien",    u"[ T ] Tweak align method (Force all files on 32k.)"}},
    {u"Label3",     {u"[ S ] Auto Erkennung und Stream Fix",             u"[ S ] Auto Detection and Fix Streaming Files"}},
    {u"mnuDatei",   {u"Datei",                                           u"File"}},
    {u"mnuOpen",    {u"Öffnen",                                          u"Open"}},
    {u"mnuEnd",     {u"Beenden",                                         u"Close"}},
    {u"mnuOption",  {u"Einstellungen",                                   u"Perferences"}},
    {u"mnuLang",    {u"Sprache",                                         u"Language"}},
    {u"mnuEnglish", {u"English",                                         u"English"}},
    {u"mnuDeutsch", {u"Deutsch",                                         u"German"}},
};

// A language without its column would leave its captions empty; GCC reports a missing column as a
// non-constant condition here.
static_assert(std::ranges::none_of(Captions,
                                   [](const CaptionRow& row) {
                                       return std::ranges::any_of(row.text, [](QStringView text) { return text.isEmpty(); });
                                   }),
              "every caption has a text in every language");

// A row has as many columns as the menu has items, whatever the number of enumerators, so the
// items' languages must fill exactly those columns. With two items, English gives column 1 and
// German column 0; a language of value 2 would fail the range test, and a second English the
// duplicate test.
constexpr bool EachLanguageOnce()
{
    std::array<bool, LanguageItems.size()> seen {};
    for (const LanguageItem& item : LanguageItems) {
        const auto column = static_cast<std::size_t>(item.language);
        if (column >= seen.size() || seen[column])
            return false;
        seen[column] = true;
    }
    return true;
}
static_assert(EachLanguageOnce(), "each language has one item in the language menu");

} // namespace

std::span<const CaptionRow> CaptionTable()
{
    return Captions;
}

void ApplyCaptionTable(QWidget& window, Language language)
{
    for (const CaptionRow& row : Captions) {
        const QString text = row.in(language).toString();
        QObject* control = window.findChild<QObject*>(row.control.toString());
        if (auto* label = qobject_cast<QLabel*>(control)) {
            label->setText(text);
            // A value label says its own value; a reader takes its caption from the buddy relation. A box's
            // own caption is hidden, so the label's names it.
            QWidget* labelled = label->buddy();
            if (labelled && !qobject_cast<QLabel*>(labelled))
                labelled->setAccessibleName(text);
        } else if (auto* menu = qobject_cast<QMenu*>(control))
            menu->setTitle(text);
        else if (auto* action = qobject_cast<QAction*>(control))
            action->setText(text);
    }
    // The item of the captions shown carries the check mark.
    for (const LanguageItem& item : LanguageItems) {
        if (auto* action = window.findChild<QAction*>(QLatin1String(item.objectName)))
            action->setChecked(item.language == language);
    }
}
