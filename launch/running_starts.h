#pragma once

#include "platform/files/file_identity.h"

#include <QList>
#include <QString>
#include <QTime>

#include <optional>

namespace launch {

// A start of the tool that still runs (the program that was started for it has not ended): on which
// image, and when it was made.
struct RunningStart {
    quint64 id = 0;
    QString imagePath;
    std::optional<platform::FileIdentity> imageIdentity;
    QTime startedAt;
};

// When the earliest of the starts that still run on this image was made, if any: the same path, and the
// same file where both identities are known. Two tools rewriting one image at once would spoil it.
std::optional<QTime> StillRunningOn(const QList<RunningStart>& running, const QString& imagePath,
                                    const std::optional<platform::FileIdentity>& imageIdentity);

// The question before a start on an image that a started tool still works on.
QString StartOnceMoreQuestion(const QString& toolName, QTime startedAt);

} // namespace launch
