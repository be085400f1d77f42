#include "platform/ui/system_look.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>

namespace platform {

QString OemFontFamily()
{
    // No raster "Terminal" here; DejaVu Sans Mono draws every glyph of code page 437.
    static const QString family = FamilyWithDosGlyphs({QStringLiteral("DejaVu Sans Mono")});
    return family;
}

QColor ScrollBarColour()
{
    // There is no system colour of scroll bars here; the styles paint them from the button colour.
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
}

} // namespace platform
