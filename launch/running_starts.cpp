#include "launch/running_starts.h"

#include <QCoreApplication>

namespace launch {

std::optional<QTime> StillRunningOn(const QList<RunningStart>& running, const QString& imagePath,
                                    const std::optional<platform::FileIdentity>& imageIdentity)
{
    std::optional<QTime> earliest;
    for (const RunningStart& start : running) {
        // The size may have changed since: the tool rewrites the image. The path counts too, as a removed
        // file's number is given to the next one made.
        const bool same = imagePath == start.imagePath
                          && (!imageIdentity || !start.imageIdentity
                              || (imageIdentity->device == start.imageIdentity->device
                                  && imageIdentity->inode == start.imageIdentity->inode));
        if (same && (!earliest || start.startedAt < *earliest))
            earliest = start.startedAt;
    }
    return earliest;
}

QString StartOnceMoreQuestion(const QString& toolName, QTime startedAt)
{
    return QCoreApplication::translate("Launch", "%1 is still working on this image, started at %2. Start it once "
                                                 "more?")
        .arg(toolName, startedAt.toString(QStringLiteral("HH:mm")));
}

} // namespace launch
