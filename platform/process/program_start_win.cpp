#include "platform/process/program_start.h"

#include <QCoreApplication>
#include <QWinEventNotifier>

#include <windows.h>

#include <string>

namespace platform {
namespace {

// Windows' wide characters are Qt's UTF-16 units.
std::wstring WideCopy(const QString& text)
{
    return std::wstring(reinterpret_cast<const wchar_t*>(text.utf16()), std::size_t(text.size()));
}

} // namespace

int StartProgram(const ProgramCommand& command, ProgramWatch watch)
{
    // CreateProcessW may write into the command line, so it gets a copy of its own.
    std::wstring commandLine = WideCopy(command.windowsCommandLine);

    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    std::wstring title = WideCopy(command.consoleTitle);
    if (!command.consoleTitle.isEmpty())
        startup.lpTitle = title.data();
    PROCESS_INFORMATION process {};
    if (!CreateProcessW(reinterpret_cast<const wchar_t*>(command.words.constFirst().utf16()), commandLine.data(),
                        nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, nullptr, &startup, &process))
        return int(GetLastError());
    CloseHandle(process.hThread);
    if (!watch.gone) {
        CloseHandle(process.hProcess);
        return 0;
    }
    // velmor-hold.exe runs as long as the tool's console is open.
    auto* ended = new QWinEventNotifier(process.hProcess, QCoreApplication::instance());
    QObject::connect(ended, &QWinEventNotifier::activated, ended,
                     [ended, handle = process.hProcess, gone = std::move(watch.gone)] {
                         ended->setEnabled(false);
                         CloseHandle(handle);
                         ended->deleteLater();
                         gone();
                     });
    return 0;
}

// Windows gives the tool a console of its own, which shows itself how the tool fails: no marker is needed.
std::variant<QString, StartMarkerError> MakeStartMarker()
{
    return QString();
}

void RemoveStartMarker(const QString&) {}

} // namespace platform
