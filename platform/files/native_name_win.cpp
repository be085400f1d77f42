#include "platform/files/native_name.h"

#include "platform/files/native_name_shared.h"
#include "platform/text/system_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>

#include <string>

#include <windows.h>

// Windows names are UTF-16, as the program's text is: every name arrives whole, and is exact.

namespace platform {

QList<NameText> ArgumentNames(int, char**)
{
    // argv holds the arguments in the ANSI code page; Qt takes them from the UTF-16 command line.
    QList<NameText> names;
    for (const QString& argument : QCoreApplication::arguments())
        names << NameText {argument, true};
    return names;
}

NameText LocalFileName(const QUrl& url)
{
    return {url.toLocalFile(), true};
}

bool PathIsExactOnDisc(const QString&)
{
    return true;
}

OpenedPath SystemPathAsOpened(const QString& path)
{
    // Windows takes ".." out as text before it looks at the disc, and makes a relative path full against the
    // working folder of its drive: this is that very step.
    const std::wstring given = QDir::toNativeSeparators(path).toStdWString();
    const DWORD needed = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return {{}, SystemErrorText(int(GetLastError()))};
    std::wstring full(needed, L'\0');
    const DWORD written = GetFullPathNameW(given.c_str(), needed, full.data(), nullptr);
    if (written == 0 || written >= needed)
        return {{}, SystemErrorText(int(GetLastError()))};
    full.resize(written);
    return {{QDir::fromNativeSeparators(QString::fromStdWString(full)), true}, {}};
}

} // namespace platform
