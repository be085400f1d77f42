#pragma once

// The options that velmor-hold takes before the tool's name: written by the program that starts it and
// read by velmor-hold on both systems, so spelled here once, without Qt.

#include <string_view>

namespace hold {

// POSIX: NAME=VALUE, a variable set for the tool; once for each.
inline constexpr std::string_view EnvOption = "--env";
// POSIX: a file removed as velmor-hold begins, the sign that the terminal started it.
inline constexpr std::string_view StartedOption = "--started";
// The console window's title.
inline constexpr std::string_view ConsoleTitleOption = "--console-title";
// POSIX: a line shown before the tool starts.
inline constexpr std::string_view NoteOption = "--note";
// Windows: the tool's command line follows it after one blank, as it stands.
inline constexpr std::string_view CommandLineMarker = "--command-line";

} // namespace hold
