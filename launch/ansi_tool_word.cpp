#include "launch/ansi_tool_word.h"

#include "launch/ansi_code_page.h"
#include "launch/ansi_tool_path.h"
#include "launch/tool_command.h"

#include <QCoreApplication>

namespace launch {

std::variant<QString, platform::Failure> FirstWordTheToolReads(const QString& windowsToolPath,
                                                               const ToolWordReading& reading, int codePage)
{
    if (!NeedsShortForm(windowsToolPath, codePage))
        return QuotedProgram(windowsToolPath);
    // Quoted whatever it holds: a letter may become a blank (an ideographic space does), and the tool
    // reads the others changed only in its own name, which opens nothing.
    if (windowsToolPath.size() < AnsiPathLimit && reading.ansiForm && !reading.ansiForm->contains(u'"'))
        return u'"' + windowsToolPath + u'"';
    if (reading.shortPath && IsReadableShortForm(*reading.shortPath))
        return QuotedProgram(reading.shortPath->path);
    return platform::Failure {
        QCoreApplication::translate("Launch", "The tool cannot be started:\n%1").arg(windowsToolPath),
        QCoreApplication::translate("Launch", "The tool's folder holds letters that the tool reads as others (its "
                                              "command line passes through the ANSI code page %1): %2. They "
                                              "could change the arguments after them, and the folder has no short "
                                              "name (8.3) in ASCII letters that the tool could read instead. Move "
                                              "the tool into a folder whose path holds only letters of that code "
                                              "page.")
            .arg(codePage)
            .arg(LettersOutsideCodePage(windowsToolPath, codePage).join(QStringLiteral(", ")))};
}

} // namespace launch
