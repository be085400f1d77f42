#include "platform/ui/system_look.h"

#include <QFontDatabase>

#include <windows.h>

namespace platform {

QString OemFontFamily()
{
    // Not the raster font "Terminal": Qt's GDI engine takes a raster font's glyph for a character by
    // its code point, so every character above 255 (the box-drawing ones among them) would be lost.
    // These TrueType console fonts hold the DOS glyphs.
    static const QString family = FamilyWithDosGlyphs({QStringLiteral("Consolas"), QStringLiteral("Lucida Console")});
    return family;
}

QColor ScrollBarColour()
{
    // Qt's palette has no role for COLOR_SCROLLBAR, so the system is asked for it.
    const COLORREF colour = GetSysColor(COLOR_SCROLLBAR);
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

} // namespace platform
