#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace platform {

// The ANSI code page of this Windows (GetACP); 0 elsewhere, where wine takes it from the locale.
int SystemAnsiCodePage();

// Whether text reaches a program that takes it in the code page (65001 is UTF-8) unchanged: each
// character has bytes of its own there and comes back from them as it was, with no best fit (ł as l,
// Ａ as A, ＂ as ") and no default character (?). False for a code page that the system cannot convert.
bool SurvivesCodePage(QStringView text, int codePage);

// The text that a program reading in the code page gets for text, as the system converts it with best
// fit (＂ as ", ł as l, ? where nothing fits). Windows only: wine's best fit is its own, so elsewhere
// there is no answer.
std::optional<QString> BestFitInCodePage(QStringView text, int codePage);

// The text that bytes hold in the code page (932 is Shift-JIS as Windows has it, 1252 Western): nothing
// when a byte or a sequence is not text there, a lead byte cut off at the end included, or when the system
// cannot convert the code page.
std::optional<QString> TextInCodePage(QByteArrayView bytes, int codePage);

} // namespace platform
