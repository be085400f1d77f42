#include "launch/ansi_code_page.h"

#include "platform/text/ansi_text.h"

#include <QList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace launch {
namespace {

struct CodePageLocales {
    int codePage;
    QList<QByteArrayView> locales;
};

// What GetACP answered under wine 8 with LC_ALL set to each locale of glibc's list, and to each language
// alone; every locale not here answered 1252, those of these languages in other countries as well (ru_UA,
// el_CY, ar_IN). A modifier naming a script picks another Windows locale (sr_RS@latin is sr-Latn-RS);
// wine passes over any other (el_GR@euro is el_GR).
const QList<CodePageLocales>& Rows()
{
    static const QList<CodePageLocales> rows {
        {874, {"th", "th_TH"}},
        {932, {"ja", "ja_JP"}},
        {936, {"zh", "zh_CN", "zh_SG"}},
        {949, {"ko", "ko_KR"}},
        {950, {"zh_HK", "zh_TW"}},
        {1250, {"bs", "cs", "cs_CZ", "hr", "hr_HR", "hu", "hu_HU", "pl", "pl_PL", "ro", "ro_RO", "sk", "sk_SK", "sl",
                "sl_SI", "sq", "sq_AL", "sr", "sr_RS@latin", "tk", "tk_TM"}},
        {1251, {"be", "be_BY", "bg", "bg_BG", "ky", "ky_KG", "mk", "mk_MK", "mn", "mn_MN", "ru", "ru_RU", "sah",
                "sah_RU", "tg", "tg_TJ", "tt", "tt_RU", "uk", "uk_UA", "uz_UZ@cyrillic"}},
        {1253, {"el", "el_GR"}},
        {1254, {"az", "tr", "tr_TR", "uz"}},
        {1255, {"he", "he_IL"}},
        {1256, {"ar", "ar_AE", "ar_BH", "ar_DZ", "ar_EG", "ar_IQ", "ar_JO", "ar_KW", "ar_LB", "ar_LY", "ar_MA",
                "ar_OM", "ar_QA", "ar_SA", "ar_SY", "ar_TN", "ar_YE", "ckb", "ckb_IQ", "fa", "fa_IR", "ku", "sd",
                "ug", "ug_CN", "ur", "ur_IN", "ur_PK"}},
        {1257, {"et", "et_EE", "lt", "lt_LT", "lv", "lv_LV"}},
        {1258, {"vi", "vi_VN"}},
        {65001, {"am", "am_ET", "as", "as_IN", "bn", "bn_BD", "bn_IN", "bo", "bo_CN", "chr", "chr_US", "dv", "dv_MV",
                 "dz", "dz_BT", "gu", "gu_IN", "hi", "hi_IN", "hy", "hy_AM", "ka", "ka_GE", "kk", "kk_KZ", "km",
                 "km_KH", "kn", "kn_IN", "kok", "kok_IN", "ks_IN@devanagari", "lo", "lo_LA", "mi", "mi_NZ", "ml",
                 "ml_IN", "mni", "mni_IN", "mr", "mr_IN", "mt", "mt_MT", "my", "my_MM", "ne", "ne_NP", "om", "om_ET",
                 "or", "or_IN", "pa", "pa_IN", "ps", "ps_AF", "sa", "sa_IN", "sd_IN@devanagari", "si", "si_LK", "so",
                 "so_SO", "st", "st_ZA", "syr", "ta", "ta_IN", "ta_LK", "te", "te_IN", "ti", "ti_ER", "ti_ET", "ts",
                 "ts_ZA", "ve", "ve_ZA", "yi"}},
    };
    return rows;
}

constexpr int WineDefault = 1252;

int CodePageOfName(QByteArrayView name)
{
    for (const CodePageLocales& row : Rows()) {
        if (row.locales.contains(name))
            return row.codePage;
    }
    return 0;
}

bool IsAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

int AnsiCodePageOfLocale(QByteArrayView locale)
{
    const qsizetype at = locale.indexOf('@');
    const QByteArrayView modifier = at < 0 ? QByteArrayView() : locale.sliced(at + 1);
    QByteArrayView name = at < 0 ? locale : locale.first(at);
    if (const qsizetype dot = name.indexOf('.'); dot >= 0)
        name = name.first(dot);
    if (!modifier.isEmpty()) {
        if (const int codePage = CodePageOfName(name.toByteArray() + '@' + modifier.toByteArray()))
            return codePage;
        if (modifier == "latin" || modifier == "cyrillic" || modifier == "devanagari")
            return WineDefault;
    }
    const int codePage = CodePageOfName(name);
    return codePage ? codePage : WineDefault;
}

bool SurvivesAnsiCodePage(const QString& text, int codePage)
{
    // Every ANSI code page holds ASCII as it is.
    return IsAscii(text) || platform::SurvivesCodePage(text, codePage);
}

QStringList LettersOutsideCodePage(const QString& text, int codePage)
{
    if (SurvivesAnsiCodePage(text, codePage))
        return {};
    // A letter as the reader sees it: a base with its accents, a pair of surrogates.
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
    QStringList outside;
    for (qsizetype from = 0, to = letters.toNextBoundary(); to > from; from = to, to = letters.toNextBoundary()) {
        const QString letter = text.sliced(from, to - from);
        if (!outside.contains(letter) && !SurvivesAnsiCodePage(letter, codePage))
            outside << letter;
    }
    return outside;
}

} // namespace launch
