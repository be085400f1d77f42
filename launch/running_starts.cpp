#include "launch/running_starts.h"

#include <QCoreApplication>

namespace launch {

std::optional<RunningStart> StillRunningOn(const QList<RunningStart>& running, const QString& imagePath,
                                           const std::optional<platform::FileIdentity>& imageIdentity)
{
    std::optional<RunningStart> earliest;
    for (const RunningStart& start : running) {
        // The size may have changed since: the tool rewrites the image. The path counts too, as a removed
        // file's number is given to the next one made.
        const bool same = imagePath == start.imagePath
                          && (!imageIdentity || !start.imageIdentity
                              || (imageIdentity->device == start.imageIdentity->device
                                  && imageIdentity->inode == start.imageIdentity->inode));
        if (same && (!earliest || start.startedAt < earliest->startedAt))
            earliest = start;
    }
    return earliest;
}

QString StartOnceMoreQuestion(const QString& toolName, const RunningStart& start)
{
    const QString at = start.startedAt.toString(QStringLiteral("HH:mm"));
    // Of a start in a window the program learns when the window closes, not when the tool in it ends.
    if (start.inItsWindow)
        return QCoreApplication::translate("Launch", "%1 was started on this image at %2, and its window is still "
                                                     "open: it may still be working on it. Start it once more?")
            .arg(toolName, at);
    return QCoreApplication::translate("Launch", "%1 is still working on this image, started at %2. Start it once "
                                                 "more?")
        .arg(toolName, at);
}

} // namespace launch
