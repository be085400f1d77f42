#include "platform/ui/system_look.h"

#include <QFontDatabase>
#include <QRawFont>

#include <algorithm>

namespace platform {

namespace {

bool DrawsDosGlyphs(const QString& family)
{
    if (!QFontDatabase::isFixedPitch(family))
        return false;
    // A family of that name may not be there at all, and then Qt gives another.
    const QRawFont font = QRawFont::fromFont(QFont(family));
    if (font.familyName().compare(family, Qt::CaseInsensitive) != 0)
        return false;
    for (const char16_t glyph : u"═║╔╝─│┼█▄▌░▒▓")
        if (glyph && !font.supportsCharacter(QChar(glyph)))
            return false;
    return true;
}

} // namespace

QString FamilyWithDosGlyphs(const QStringList& preferred)
{
    for (const QString& family : preferred)
        if (DrawsDosGlyphs(family))
            return family;
    const QStringList all = QFontDatabase::families();
    const auto found = std::find_if(all.cbegin(), all.cend(), DrawsDosGlyphs);
    return found != all.cend() ? *found : QString();
}

QFont OemFont(qreal pointSize, bool bold)
{
    const QString family = OemFontFamily();
    QFont font = family.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont(family);
    font.setStyleHint(QFont::Monospace, QFont::PreferBitmap);
    font.setFixedPitch(true);
    font.setPointSizeF(pointSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    // Whole-pixel advances, as the cells of a raster font: text art fills its cells on that grid.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

} // namespace platform
