#include "platform/files/short_path.h"

#include "platform/files/windows_short_path.h"
#include "platform/text/system_error.h"

namespace platform {

ShortPath ShortPathOf(const QString& windowsPath)
{
    const auto* path = reinterpret_cast<const wchar_t*>(windowsPath.utf16());
    const windows::ShortPathAnswer answer = windows::AskShortPath(path);
    if (answer.error != 0)
        return Unanswered(SystemErrorText(int(answer.error)));
    return {QString::fromStdWString(answer.path), answer.sameFile, {}};
}

// Windows answers itself; there is no wine to ask.
ShortPath ShortPathUnderWine(const QString&, const QString&, const QStringList&, const QString& windowsPath,
                             std::chrono::seconds)
{
    return ShortPathOf(windowsPath);
}

} // namespace platform
