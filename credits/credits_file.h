#pragma once

#include "platform/failure.h"

#include <QString>
#include <QtGlobal>

#include <variant>

// The largest Credits.txt that is read. Real credits hold a few KB; a file of this size still opens in
// well under a tenth of a second when it is made of lines, and in a fifth of a second when it is one line,
// which the box lays out whole, either in about the memory of a plain text box; every further MB costs
// as much again.
inline constexpr qint64 CreditsFileLimit = 1024 * 1024;

// The credits text of "Credits.txt" in programDirectory, read afresh: the file's lines, each followed by
// CR LF, with the glyphs of the OEM code page. When the file cannot be read, is not a regular file or is
// larger than CreditsFileLimit, what failed.
std::variant<QString, platform::Failure> LoadCreditsText(const QString& programDirectory);
