#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace launch {

// The ANSI code page that wine gives Windows programs in a Unix locale such as "el_GR.UTF-8",
// "sr_RS@latin" or "C", as wine 8 does: that of the Windows locale of its language and country (or of its
// language alone, for a name without a country), whatever its codeset; 65001 (UTF-8) for a locale that
// Windows gives no ANSI code page; 1252 for any other name, C and POSIX among them.
int AnsiCodePageOfLocale(QByteArrayView locale);

// The letters of text that do not reach a program through the ANSI code page as they are, each once, in
// the order they come: a letter that the code page lacks, or has only as another one (ł as l, Ａ as A, an
// e with a separate accent as e´). Empty when the whole text gets through.
QStringList LettersOutsideCodePage(const QString& text, int codePage);

// Whether all of text gets through the code page as it is.
bool SurvivesAnsiCodePage(const QString& text, int codePage);

} // namespace launch
