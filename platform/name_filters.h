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
