/*
 * Splits filter text at each "|" into pairs of description and patterns, then builds Qt's filters
 * from them or finds the number of one, where 0 means no match.
 */
#include "platform/ui/name_filters.h"

#include <QDir>

namespace platform {

QStringList QtNameFilters(const QString& filterText)
{
    QStringList filters;
    const QStringList parts = filterText.split(u'|');
    // A last description without patterns is dropped: "Disc|*.iso;*.gcm|All" gives only "Disc
    // (*.iso *.gcm)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1].split(u';', Qt::SkipEmptyParts).join(u' '));
    return filters;
}

} // namespace platform

namespace platform {

int FilterIndexFor(const QString& filterText, const QString& fileTitle)
{
    if (fileTitle.isEmpty())
        return 0;
    const QStringList parts = filterText.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // Without regard to case, as the system's dialog matches.
        if (QDir::match(parts[i + 1].split(u';', Qt::SkipEmptyParts), fileTitle))
            return int(i / 2) + 1;
    }
    return 0;
}

int FilterIndexOfShown(const QString& filterText, const QString& shown)
{
    const QStringList parts = filterText.split(u'|');
    const QStringList qtFilters = QtNameFilters(filterText);
    // Filter i has its description at part 2 * i, as QtNameFilters keeps the pairs in order.
    for (qsizetype i = 0; i < qtFilters.size(); ++i)
        if (shown == parts[2 * i] || shown == qtFilters[i])
            return int(i) + 1;
    return 0;
}

} // namespace platform
