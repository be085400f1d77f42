#include "platform/name_filters.h"

namespace platform {
namespace {

QString CaseFolded(const QString& pattern)
{
    QString folded;
    for (const QChar c : pattern) {
        if (c.toLower() != c.toUpper())
            folded += u'[' + QString(c.toUpper()) + c.toLower() + u']';
        else
            folded += c;
    }
    return folded;
}

} // namespace

QStringList QtNameFilters(const QString& filterText, bool caseFold)
{
    QStringList filters;
    const QStringList parts = filterText.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        if (caseFold) {
            for (QString& pattern : patterns)
                pattern = CaseFolded(pattern);
        }
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(u' '));
    }
    return filters;
}

} // namespace platform
