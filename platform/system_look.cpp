/*
 * Builds the OEM font in the family that OemFontFamily() names, or in the system's fixed-pitch
 * font when that is empty.
 */
#include "platform/system_look.h"

#include <QFontDatabase>

namespace platform {

QFont OemFont(qreal pointSize, bool bold)
{
    const QString family = OemFontFamily();
    QFont font = family.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont(family);
    // The hint guides Qt's choice of a substitute when the family cannot be matched.
    font.setStyleHint(QFont::Monospace, QFont::PreferBitmap);
    font.setFixedPitch(true);
    font.setPointSizeF(pointSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace platform
