#include "launch/tool_command.h"

namespace launch {
namespace {

bool NeedsQuotes(const QString& text)
{
    return text.contains(u' ') || text.contains(u'\t') || text.contains(u'"');
}

} // namespace

// The C runtime reads a program's name up to the next quote, without escapes.
QString QuotedProgram(const QString& path)
{
    return NeedsQuotes(path) ? u'"' + path + u'"' : path;
}

// The C runtime's rules for an argument: backslashes are literal unless they come before a quote.
QString QuotedArgument(const QString& argument)
{
    if (!NeedsQuotes(argument))
        return argument;
    QString quoted(u'"');
    qsizetype backslashes = 0;
    for (const QChar c : argument) {
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled and one more escapes the quote itself: one
        // backslash and a quote become three backslashes and a quote.
        if (c == u'"')
            backslashes = backslashes * 2 + 1;
        quoted += QString(backslashes, u'\\') + c;
        backslashes = 0;
    }
    // Trailing backslashes are doubled, or the last would escape the closing quote: a folder path
    // with a blank that ends in one backslash ends in two and then the quote.
    quoted += QString(backslashes * 2, u'\\') + u'"';
    return quoted;
}

std::optional<QString> OptionTail(CheckValue optionT, CheckValue optionS, QChar modeLetter)
{
    if (optionT == CheckValue::Grayed || optionS == CheckValue::Grayed)
        return std::nullopt;
    QString tail(u' ');
    if (optionT == CheckValue::Checked)
        tail += u"T ";
    if (optionS == CheckValue::Checked)
        tail += u"S ";
    return tail + modeLetter + u' ';
}

QStringList ToolArguments(const QString& imagePath, const QString& optionTail)
{
    QStringList arguments;
    if (!imagePath.isEmpty())
        arguments << imagePath;
    return arguments + optionTail.split(u' ', Qt::SkipEmptyParts);
}

QString WindowsCommandLine(const QString& toolPath, const QString& imagePath, const QString& optionTail)
{
    return QuotedProgram(toolPath) + u' ' + QuotedArgument(imagePath) + optionTail;
}

} // namespace launch
