#include "platform/system_look.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>

namespace platform {

QFont OemFont(qreal pointSize, bool bold)
{
    // No raster "Terminal" here; DejaVu Sans Mono draws every glyph of code page 437.
    const QString dejaVu = QStringLiteral("DejaVu Sans Mono");
    QFont font = QFontDatabase::hasFamily(dejaVu) ? QFont(dejaVu) : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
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
    // There is no system colour of scroll bars here; the styles paint them from the button colour.
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
}

} // namespace platform
