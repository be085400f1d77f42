#pragma once

#include "platform/files/file_identity.h"

#include <QList>
#include <QString>
#include <QTime>

#include <optional>

namespace launch {

// A start of the tool that still runs (the program that was started for it has not ended): on which
// image, and when it was made.
// A start of the tool that still runs: on which image, when it was made, and whether what was started
// for it is its window (a terminal, or its console on Windows, which stays open after the tool until
// Enter) rather than the tool itself.
struct RunningStart {
    quint64 id = 0;
    QString imagePath;
    std::optional<platform::FileIdentity> imageIdentity;
    QTime startedAt;
    bool inItsWindow = false;
};

// The earliest of the starts that still run on this image, if any: the same path, and the same file
// where both identities are known. Two tools rewriting one image at once would spoil it.
std::optional<RunningStart> StillRunningOn(const QList<RunningStart>& running, const QString& imagePath,
                                           const std::optional<platform::FileIdentity>& imageIdentity);

// The question before a start on an image that start still runs on: what the program knows of it.
QString StartOnceMoreQuestion(const QString& toolName, const RunningStart& start);

} // namespace launch
