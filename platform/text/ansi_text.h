#pragma once

#include <QStringView>

namespace platform {

// The ANSI code page of this Windows (GetACP); 0 elsewhere, where wine takes it from the locale.
int SystemAnsiCodePage();

// Whether text reaches a program that takes it in the code page (65001 is UTF-8) unchanged: each
// character has bytes of its own there and comes back from them as it was, with no best fit (ł as l,
// Ａ as A, ＂ as ") and no default character (?). False for a code page that the system cannot convert.
bool SurvivesCodePage(QStringView text, int codePage);

} // namespace platform
