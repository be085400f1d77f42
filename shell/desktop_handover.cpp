#include "shell/desktop_handover.h"

#include <QMimeData>
#include <QUrl>

QString ImageFromArguments(const QStringList& arguments)
{
    return arguments.value(1);
}

QString ImageFromDrop(const QMimeData& data)
{
    if (!data.hasUrls())
        return {};
    const QUrl first = data.urls().value(0);
    return first.isLocalFile() ? first.toLocalFile() : QString();
}
