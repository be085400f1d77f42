#include "shell/image_summary.h"

namespace {

QString Said(const CaptionedValue& captioned)
{
    return captioned.caption.trimmed() + u' ' + captioned.value;
}

} // namespace

QString ImageSummary(const CaptionedValue& name, const CaptionedValue& size, const QString& header)
{
    if (name.value.isEmpty())
        return QString();
    QString summary = Said(name) + QStringLiteral(", ") + Said(size);
    if (!header.isEmpty())
        summary += QStringLiteral(". ") + header;
    return summary;
}
