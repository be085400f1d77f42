#include "platform/system_look.h"

#include <QFontDatabase>

#include <windows.h>

namespace platform {

QString OemFontFamily()
{
    // "Terminal" is a raster font with the OEM character set only, so GDI draws each character with the
    // glyph that the OEM code page gives it.
    const QString terminal = QStringLiteral("Terminal");
    return QFontDatabase::hasFamily(terminal) ? terminal : QString();
}

QColor ScrollBarColour()
{
    // Qt's palette has no role for COLOR_SCROLLBAR, so the system is asked for it.
    const COLORREF colour = GetSysColor(COLOR_SCROLLBAR);
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

} // namespace platform
