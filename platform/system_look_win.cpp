#include "platform/system_look.h"

#include <QFontDatabase>

#include <windows.h>

namespace platform {

QFont OemFont(qreal pointSize, bool bold)
{
    // "Terminal" is a raster font with the OEM character set only, so GDI draws each character with the
    // glyph that the OEM code page gives it.
    const QString terminal = QStringLiteral("Terminal");
    QFont font = QFontDatabase::hasFamily(terminal) ? QFont(terminal) : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace, QFont::PreferBitmap);
    font.setFixedPitch(true);
    font.setPointSizeF(pointSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

QColor ScrollBarColour()
{
    // Qt's palette has no role for COLOR_SCROLLBAR, so the system is asked for it.
    const COLORREF colour = GetSysColor(COLOR_SCROLLBAR);
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

} // namespace platform
