/*
 * Builds the failures of a start: a translated summary with the path on its second line, and the
 * caller's reason unchanged.
 */
#include "launch/cannot_start.h"

#include <QCoreApplication>
#include <QDir>

namespace launch {

platform::Failure CannotStart(const QString& toolPath, const QString& why)
{
    return {QCoreApplication::translate("Launch", "The tool cannot be started:\n%1").arg(toolPath), why};
}

platform::Failure CannotStartOnImage(const QString& imagePath, const QString& why)
{
    // On Windows C:/a/b is shown as C:\a\b; CannotStart shows its path as given.
    return {QCoreApplication::translate("Launch", "The tool cannot be started on this image:\n%1")
                .arg(QDir::toNativeSeparators(imagePath)),
            why};
}

} // namespace launch
