#include "platform/process/program_start.h"

#include "platform/text/system_error.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <windows.h>

#include <vector>

// Older SDKs and MinGW lack it.
#ifndef ERROR_DIRECTORY_NOT_SUPPORTED
#define ERROR_DIRECTORY_NOT_SUPPORTED 336L
#endif

namespace platform {
namespace {

Failure CannotStart(const QString& program, DWORD error)
{
    return platform::CannotStart(program, SystemErrorText(int(error), QFileInfo(program).fileName()));
}

} // namespace

std::optional<Failure> StartProgram(const ProgramCommand& command)
{
    const auto* program = reinterpret_cast<const wchar_t*>(command.program.utf16());
    const DWORD attributes = GetFileAttributesW(program);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return CannotStart(command.program, GetLastError());
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return CannotStart(command.program, ERROR_DIRECTORY_NOT_SUPPORTED);

    // CreateProcessW may write into the command line, so it gets a copy of its own.
    std::vector<wchar_t> commandLine(command.windowsCommandLine.size() + 1, L'\0');
    command.windowsCommandLine.toWCharArray(commandLine.data());

    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process {};
    if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                        nullptr, &startup, &process))
        return CannotStart(command.program, GetLastError());
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return std::nullopt;
}

} // namespace platform
