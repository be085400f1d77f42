#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

namespace launch {

// The value of an option box: clear, checked, or grayed (which the user cannot set by clicking).
enum class CheckValue { Clear = 0, Checked = 1, Grayed = 2 };

inline const QString ToolFileName = QStringLiteral("velmor13f.exe");

// The letters after the image path, each framed by blanks: " T S g ", " T f ", " g " and so on.
// Empty when either box is grayed: then nothing is started.
std::optional<QString> OptionTail(CheckValue optionT, CheckValue optionS, QChar modeLetter);

// The arguments the tool gets: what its C runtime makes of the command-line text, except that the
// image path stays one argument whatever it holds. An empty path gives no argument.
QStringList ToolArguments(const QString& imagePath, const QString& optionTail);

// The command-line text for Windows: the tool's path, a blank, the image path and the option tail.
// A path that holds a blank, a tab or a quote is quoted so that it reaches the tool whole.
QString WindowsCommandLine(const QString& toolPath, const QString& imagePath, const QString& optionTail);

// A program's path and an argument in a Windows command line, quoted where the C runtime would split
// them, so that it reads them back whole.
QString QuotedProgram(const QString& path);
QString QuotedArgument(const QString& argument);

} // namespace launch
