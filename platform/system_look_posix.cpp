#include "platform/system_look.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>

namespace platform {

QString OemFontFamily()
{
    // No raster "Terminal" here; DejaVu Sans Mono draws every glyph of code page 437.
    const QString dejaVu = QStringLiteral("DejaVu Sans Mono");
    return QFontDatabase::hasFamily(dejaVu) ? dejaVu : QString();
}

QColor ScrollBarColour()
{
    // There is no system colour of scroll bars here; the styles paint them from the button colour.
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
}

} // namespace platform
