#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>

namespace platform {

// A font that draws the glyphs of the OEM (DOS) code page: a fixed-pitch font that holds the DOS
// box-drawing, block and shade glyphs, fully hinted, so that its cells are whole pixels where the
// platform's fonts allow it.
QFont OemFont(qreal pointSize, bool bold);

// The family that OemFont asks for: the platform's console font with the DOS glyphs, or any family that
// holds them. Empty: the system's fixed-pitch font.
QString OemFontFamily();

// The first of the preferred families, or else of all the system's families, that is fixed-pitch and
// draws the DOS box-drawing, block and shade glyphs. Empty when there is none.
QString FamilyWithDosGlyphs(const QStringList& preferred);

// The system's colour of scroll bars.
QColor ScrollBarColour();

} // namespace platform
