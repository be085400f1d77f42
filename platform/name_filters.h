#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Turns the open-file dialog's filter text ("description|pattern|description|pattern...", patterns
// split by ";") into Qt's name filters. The description stays what the list shows, the pattern goes
// into a last parenthesised group of its own, where Qt takes it from. With caseFold, each letter of
// a pattern becomes a class of its two cases ("*.GCM" matches "disc.gcm"), for the dialogs that
// match case-sensitively.
QStringList QtNameFilters(const QString& filterText, bool caseFold);

} // namespace platform
