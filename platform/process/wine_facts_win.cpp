#include "platform/process/wine_facts.h"

// Windows runs Windows programs itself: there is no wine to look at.
namespace platform {

WineInstallation FindWineInstallation()
{
    return {};
}

WineSettings ReadWineSettings()
{
    return {};
}

std::optional<QList<DosDevice>> ReadDosDevices(const QString&)
{
    return std::nullopt;
}

QString WithFoldersResolved(const QString& path)
{
    return path;
}

PathKind KindOf(const QString&)
{
    return PathKind::Missing;
}

InheritedLocale ReadInheritedLocale()
{
    return {};
}

} // namespace platform
