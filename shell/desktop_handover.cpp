#include "shell/desktop_handover.h"

#include <QMimeData>
#include <QUrl>

platform::NameText ImageFromArguments(const QList<platform::NameText>& arguments)
{
    return arguments.value(1);
}

platform::NameText ImageFromDrop(const QMimeData& data)
{
    if (!data.hasUrls())
        return {};
    const QUrl first = data.urls().value(0);
    return first.isLocalFile() ? platform::LocalFileName(first) : platform::NameText {};
}
