#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Turns the open-file dialog's filter text ("description|pattern|description|pattern...", patterns
// split by ";") into Qt's name filters. The description stays what the list shows (with
// QFileDialog::HideNameFilterDetails); the patterns go into a last parenthesised group of their own,
// where Qt takes them from, so "GCiSO (*.iSO)|*iSO" matches by "*iSO", not by the "*.iSO" it shows.
QStringList QtNameFilters(const QString& filterText);

} // namespace platform

namespace platform {

// The filter (counted from 1) of the filter text whose patterns match fileTitle, without regard to
// case; 0 when none does.
int FilterIndexFor(const QString& filterText, const QString& fileTitle);

// The filter (counted from 1) that Qt's dialog names by shown, as listed with or without its patterns;
// 0 for none.
int FilterIndexOfShown(const QString& filterText, const QString& shown);

} // namespace platform
