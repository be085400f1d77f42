/*
 * Checks three functions against fixed tables: the ANSI code page that a locale name leads to,
 * whether a text comes through a given code page unchanged, and which of its letters do not. Qt
 * Test runs each slot once for every row that the slot of the same name ending in _data lays out.
 * The rows hand over locale and code page as plain values, so no check here sets a locale or asks
 * the system for its own code page. The second and third tables share some texts, so a changed
 * rule about letters may need both changed.
 */
#include "launch/ansi_code_page.h"
#include "platform/text/ansi_text.h"

#include <QtTest>

using launch::AnsiCodePageOfLocale;
using launch::LettersOutsideCodePage;

// Which ANSI code page a Windows program runs under, and which letters get through it as they are.
class tst_AnsiCodePage : public QObject {
    Q_OBJECT
private slots:
    void codePageOfLocale_data();
    void codePageOfLocale();
    void survivesCodePage_data();
    void survivesCodePage();
    void lettersOutside_data();
    void lettersOutside();
};

void tst_AnsiCodePage::codePageOfLocale_data()
{
    // Column names and types must match the QFETCH calls of the paired slot: a mismatch shows only
    // when the test runs, not when it compiles.
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<int>("codePage");
    // As GetACP answered under wine 8 with LC_ALL set to each.
    QTest::newRow("C") << QByteArray("C") << 1252;
    QTest::newRow("POSIX") << QByteArray("POSIX") << 1252;
    QTest::newRow("C.UTF-8") << QByteArray("C.UTF-8") << 1252;
    // An empty locale counts as C and gives 1252, not an error.
    QTest::newRow("no locale") << QByteArray() << 1252;
    QTest::newRow("en_US.UTF-8") << QByteArray("en_US.UTF-8") << 1252;
    QTest::newRow("de_DE.UTF-8") << QByteArray("de_DE.UTF-8") << 1252;
    QTest::newRow("fr_FR.UTF-8") << QByteArray("fr_FR.UTF-8") << 1252;
    QTest::newRow("el_GR.UTF-8") << QByteArray("el_GR.UTF-8") << 1253;
    QTest::newRow("ru_RU.UTF-8") << QByteArray("ru_RU.UTF-8") << 1251;
    QTest::newRow("uk_UA.UTF-8") << QByteArray("uk_UA.UTF-8") << 1251;
    QTest::newRow("ja_JP.UTF-8") << QByteArray("ja_JP.UTF-8") << 932;
    QTest::newRow("zh_CN.UTF-8") << QByteArray("zh_CN.UTF-8") << 936;
    QTest::newRow("ko_KR.UTF-8") << QByteArray("ko_KR.UTF-8") << 949;
    QTest::newRow("zh_TW.UTF-8") << QByteArray("zh_TW.UTF-8") << 950;
    QTest::newRow("pl_PL.UTF-8") << QByteArray("pl_PL.UTF-8") << 1250;
    QTest::newRow("cs_CZ.UTF-8") << QByteArray("cs_CZ.UTF-8") << 1250;
    QTest::newRow("hu_HU.UTF-8") << QByteArray("hu_HU.UTF-8") << 1250;
    QTest::newRow("tr_TR.UTF-8") << QByteArray("tr_TR.UTF-8") << 1254;
    QTest::newRow("he_IL.UTF-8") << QByteArray("he_IL.UTF-8") << 1255;
    QTest::newRow("ar_EG.UTF-8") << QByteArray("ar_EG.UTF-8") << 1256;
    QTest::newRow("lt_LT.UTF-8") << QByteArray("lt_LT.UTF-8") << 1257;
    QTest::newRow("vi_VN.UTF-8") << QByteArray("vi_VN.UTF-8") << 1258;
    QTest::newRow("th_TH.UTF-8") << QByteArray("th_TH.UTF-8") << 874;
    // 65001 is the number Windows gives UTF-8 as a code page.
    QTest::newRow("hi_IN.UTF-8: no ANSI code page, UTF-8") << QByteArray("hi_IN.UTF-8") << 65001;
    QTest::newRow("codeset left aside: ja_JP.eucJP") << QByteArray("ja_JP.eucJP") << 932;
    QTest::newRow("codeset left aside: ru_RU.KOI8-R") << QByteArray("ru_RU.KOI8-R") << 1251;
    QTest::newRow("a language alone: zh") << QByteArray("zh") << 936;
    // The language alone does not decide: ru_RU gives 1251, yet ru with an unknown country falls
    // back to 1252, not to the page of ru_RU.
    QTest::newRow("a country wine knows no locale of: ru_UA") << QByteArray("ru_UA.UTF-8") << 1252;
    QTest::newRow("a country wine knows no locale of: el_CY") << QByteArray("el_CY.UTF-8") << 1252;
    QTest::newRow("a modifier passed over: el_GR@euro") << QByteArray("el_GR.UTF-8@euro") << 1253;
    // This modifier changes the answer, 1250 against 1252 without it, while @euro above changes
    // nothing; so modifiers can be neither all dropped nor all obeyed.
    QTest::newRow("a script: sr_RS@latin") << QByteArray("sr_RS.UTF-8@latin") << 1250;
    QTest::newRow("without the script: sr_RS") << QByteArray("sr_RS.UTF-8") << 1252;
    QTest::newRow("a script wine knows no locale of: be_BY@latin") << QByteArray("be_BY.UTF-8@latin") << 1252;
}

void tst_AnsiCodePage::codePageOfLocale()
{
    QFETCH(QByteArray, locale);
    QFETCH(int, codePage);
    QCOMPARE(AnsiCodePageOfLocale(locale), codePage);
}

void tst_AnsiCodePage::survivesCodePage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("codePage");
    QTest::addColumn<bool>("survives");
    // Qt Test turns these narrow literals into QString as UTF-8, so this source must stay saved in
    // UTF-8.
    QTest::newRow("ASCII") << "Z:\\games\\disc.iso" << 1252 << true;
    QTest::newRow("größe in 1252") << "größe" << 1252 << true;
    QTest::newRow("größe in 932") << "größe" << 932 << false;
    // One lost letter fails the whole text: 1252 has ó, but ł and ź would arrive as l and z.
    QTest::newRow("łódź in 1252: best fit l, o, z") << "łódź" << 1252 << false;
    QTest::newRow("łódź in 1250") << "łódź" << 1250 << true;
    QTest::newRow("full-width ABC in 1252: best fit ABC") << "ＡＢＣ" << 1252 << false;
    QTest::newRow("full-width ABC in 932") << "ＡＢＣ" << 932 << true;
    QTest::newRow("full-width quotation mark in 1252: best fit \"") << "x\uFF02y" << 1252 << false;
    QTest::newRow("é composed in 1252") << "\u00E9" << 1252 << true;
    // Looks the same as the row above but is two code points, and 1252 has no combining accent;
    // the text is judged as it is stored, not composed first.
    QTest::newRow("e with a separate accent in 1252: best fit e´") << "e\u0301" << 1252 << false;
    QTest::newRow("日本語 in 932") << "日本語" << 932 << true;
    QTest::newRow("日本語 in 1252") << "日本語" << 1252 << false;
    QTest::newRow("Ελλάδα in 1253") << "Ελλάδα" << 1253 << true;
    QTest::newRow("Ελλάδα in 1252") << "Ελλάδα" << 1252 << false;
    // A conversion that succeeds is not enough: the yen sign becomes byte 0x5C, which reads back
    // as a backslash, so the text must also return the same.
    QTest::newRow("yen sign in 932: only one way, to the backslash") << "\u00A5" << 932 << false;
    QTest::newRow("backslash in 932") << "\\" << 932 << true;
    QTest::newRow("euro sign in 1252") << "€" << 1252 << true;
    QTest::newRow("emoji in UTF-8") << "disc😀" << 65001 << true;
    QTest::newRow("emoji in 1252") << "disc😀" << 1252 << false;
    // Even UTF-8 refuses something: half a surrogate pair is no character and has no encoding.
    QTest::newRow("lone surrogate in UTF-8") << QString(QChar(0xD800)) << 65001 << false;
    QTest::newRow("a code page there is none of") << "größe" << 12345 << false;
    QTest::newRow("nothing") << QString() << 1252 << true;
}

void tst_AnsiCodePage::survivesCodePage()
{
    QFETCH(QString, text);
    QFETCH(int, codePage);
    QFETCH(bool, survives);
    QCOMPARE(platform::SurvivesCodePage(text, codePage), survives);
}

void tst_AnsiCodePage::lettersOutside_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QStringList>("letters");
    // Letters are expected in the order they appear in the text, and those that the page holds are
    // left out.
    QTest::newRow("łódź in 1252: ó is there") << "Z:\\łódź.iso" << 1252 << QStringList {"ł", "ź"};
    QTest::newRow("łódź in 1251") << "Z:\\łódź.iso" << 1251 << QStringList {"ł", "ó", "ź"};
    QTest::newRow("each once") << "ＡＢＡＢ" << 1252 << QStringList {"Ａ", "Ｂ"};
    // The plain e is in 1252, but it is reported together with its accent, as the one letter a
    // reader sees.
    QTest::newRow("a letter with a separate accent, whole") << "cafe\u0301.iso" << 1252 << QStringList {"e\u0301"};
    QTest::newRow("a surrogate pair, whole") << "disc😀.iso" << 1252 << QStringList {"😀"};
    QTest::newRow("all there") << "Z:\\Größe\\disc.iso" << 1252 << QStringList {};
    QTest::newRow("all there in 932") << "Z:\\日本語.iso" << 932 << QStringList {};
}

void tst_AnsiCodePage::lettersOutside()
{
    QFETCH(QString, text);
    QFETCH(int, codePage);
    QFETCH(QStringList, letters);
    // Compares length and order as well as content, so a repeated or reordered letter fails.
    QCOMPARE(LettersOutsideCodePage(text, codePage), letters);
}

// Runs without any application object, so the functions under test must not need one.
QTEST_APPLESS_MAIN(tst_AnsiCodePage)
#include "tst_ansi_code_page.moc"
