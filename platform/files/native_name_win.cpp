#include "platform/files/native_name.h"

#include <QCoreApplication>
#include <QUrl>

// Windows names are UTF-16, as the program's text is: every name arrives whole, and is exact.

namespace platform {

QList<NameText> ArgumentNames(int, char**)
{
    // argv holds the arguments in the ANSI code page; Qt takes them from the UTF-16 command line.
    QList<NameText> names;
    for (const QString& argument : QCoreApplication::arguments())
        names << NameText {argument, true};
    return names;
}

NameText LocalFileName(const QUrl& url)
{
    return {url.toLocalFile(), true};
}

bool PathIsExactOnDisc(const QString&)
{
    return true;
}

} // namespace platform
