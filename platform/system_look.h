#pragma once

#include <QColor>
#include <QFont>

namespace platform {

// A font that draws the glyphs of the OEM (DOS) code page: "Terminal" where the system has it, otherwise
// a fixed-pitch font that holds the DOS box-drawing, block and shade glyphs.
QFont OemFont(qreal pointSize, bool bold);

// The family that OemFont asks for: "Terminal" where the system has it, otherwise a family that holds
// the DOS glyphs. Empty: the system's fixed-pitch font.
QString OemFontFamily();

// The system's colour of scroll bars.
QColor ScrollBarColour();

} // namespace platform
