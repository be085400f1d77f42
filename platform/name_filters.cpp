/*
 * Rebuilds the filter text pair by pair.
 */
#include "platform/name_filters.h"

namespace platform {

QStringList QtNameFilters(const QString& filterText)
{
    QStringList filters;
    const QStringList parts = filterText.split(u'|');
    // An unpaired last part is dropped: "A|*.a;*.b|B" gives only "A (*.a *.b)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1].split(u';', Qt::SkipEmptyParts).join(u' '));
    return filters;
}

} // namespace platform
