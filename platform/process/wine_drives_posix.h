#pragma once

#include "platform/process/wine_path.h"

#include <QList>
#include <QString>

namespace platform {

// The wine prefix that wine uses when started from here: $WINEPREFIX, else ~/.wine.
QString WinePrefix();

// The drives of that prefix, as its dosdevices folder maps them. A prefix that does not exist yet is
// made by wine at its first start with drive Z: at "/" (and C: inside it, which then holds nothing).
QList<WineDrive> WineDrives(const QString& prefix);

} // namespace platform
