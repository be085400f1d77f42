/*
 * Chooses how an ANSI tool's path is written as its first word, trying the plain path, then the
 * quoted path, then the short form, and ends in a failure that says why none of them serves.
 */
#include "launch/ansi_tool_word.h"

#include "launch/ansi_code_page.h"
#include "launch/ansi_tool_path.h"
#include "launch/tool_command.h"

#include <QCoreApplication>

namespace launch {

std::variant<QString, platform::Failure> FirstWordTheToolReads(const QString& windowsToolPath,
                                                               const ToolWordReading& reading, int codePage)
{
    // Settled before the reading is looked at, so both of its members may be empty for such a
    // path.
    if (!NeedsShortForm(windowsToolPath, codePage))
        return QuotedProgram(windowsToolPath);
    // Quoted whatever it holds: a letter may become a blank (an ideographic space does), and the tool
    // reads the others changed only in its own name, which opens nothing.
    if (windowsToolPath.size() < AnsiPathLimit && reading.ansiForm && !reading.ansiForm->contains(u'"'))
        return u'"' + windowsToolPath + u'"';
    // Reached when the path has AnsiPathLimit characters or more, or its ANSI form is unknown or
    // holds a quotation mark. The wine caller passes no short path, so there it goes on to the
    // failure.
    if (reading.shortPath && IsReadableShortForm(*reading.shortPath))
        return QuotedProgram(reading.shortPath->path);
    // The list also picks the message: a path that is too long and holds such letters is refused
    // for its letters, not its length.
    const QStringList letters = LettersOutsideCodePage(windowsToolPath, codePage);
    // Each arg call fills the lowest place number left, so the values must keep the order of %1
    // and %2.
    const QString why
        = letters.isEmpty()
              ? QCoreApplication::translate("Launch", "The tool's path has %1 characters, and a tool that reads its "
                                                      "command line in the ANSI code page reads fewer than %2; no "
                                                      "short form (8.3) of it is known that the tool could read "
                                                      "instead. Move the tool to a shorter path.")
                    .arg(windowsToolPath.size())
                    .arg(AnsiPathLimit)
              : QCoreApplication::translate("Launch", "The tool's folder holds letters that the tool reads as others "
                                                      "(its command line passes through the ANSI code page %1): %2. "
                                                      "They could change the arguments after them, and no short "
                                                      "form (8.3) of the path in ASCII letters is known that the "
                                                      "tool could read instead. Move the tool into a folder whose "
                                                      "path holds only letters of that code page.")
                    .arg(codePage)
                    .arg(letters.join(QStringLiteral(", ")));
    // The wine caller keeps only the reason and names the tool by its own path, as this one may be
    // in Windows form.
    return platform::Failure {
        QCoreApplication::translate("Launch", "The tool cannot be started:\n%1").arg(windowsToolPath), why};
}

} // namespace launch
