#include "launch/launch_tool.h"

#include "platform/program_directory.h"
#include "platform/process/program_start.h"

std::optional<platform::Failure> LaunchTool(const QString& programDirectory, CheckValue optionT, CheckValue optionS,
                                            const QString& imagePath, QChar modeLetter)
{
    const std::optional<QString> tail = OptionTail(optionT, optionS, modeLetter);
    if (!tail)
        return std::nullopt;
    const QString toolPath = platform::ProgramFilePath(programDirectory, ToolFileName);
    return platform::StartProgram({toolPath, ToolArguments(imagePath, *tail), WindowsCommandLine(toolPath, imagePath, *tail)});
}
