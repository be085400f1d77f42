#include "platform/process/terminal_facts.h"

// A Windows console program gets a console window of its own: no terminal is looked for.
namespace platform {

bool DisplayShowsTerminals()
{
    return false;
}

QString ResolvedPath(const QString&)
{
    return {};
}

QString FindOnPath(const QString&)
{
    return {};
}

int ExecuteError(const QString&)
{
    return 0;
}

} // namespace platform
