#pragma once

#include "launch/tool_command.h"
#include "launch/wine_answers.h"
#include "platform/failure.h"
#include "platform/files/file_identity.h"

#include <QChar>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>
#include <variant>

namespace launch {

// The image as it was chosen: its path and, where it was kept, the identity of its file then.
struct ChosenImage {
    ChosenImage(const QString& chosenPath, std::optional<platform::FileIdentity> chosenIdentity = std::nullopt)
        : path(chosenPath), identity(chosenIdentity)
    {
    }
    QString path;
    std::optional<platform::FileIdentity> identity;
};

// A failure seen after the start has returned: a terminal that ended before the tool began in it.
using LaterFailure = std::function<void(const platform::Failure& failure)>;

// Whether to start once more on an image that a started tool may still work on, asked in these words.
using StartOnceMore = std::function<bool(const QString& question)>;

// Starts the tool from programDirectory on the image with the options of the two boxes and the mode
// letter ("g" or "f"), and returns without waiting for it. A grayed box starts nothing. Where a tool
// that this program started on the same image still runs, startOnceMore is asked first (without it
// the start is made). Gives what failed when the tool cannot be started (an image that is no longer the
// file chosen among it); what fails later goes to laterFailure.
std::optional<platform::Failure> LaunchTool(const QString& programDirectory, CheckValue optionT, CheckValue optionS,
                                            const ChosenImage& image, QChar modeLetter,
                                            const LaterFailure& laterFailure = {},
                                            const StartOnceMore& startOnceMore = {});

// The questions to wine that a start waits for, which have no answer yet.
struct WineQuestionsFirst {
    QList<WineQuestion> questions;
};

// LaunchTool with wine's answers taken from answers. Where some are still to come, nothing is started
// and the questions are given back, for a start once they are answered (without startOnceMore then: its
// question has been answered).
std::variant<std::monostate, platform::Failure, WineQuestionsFirst>
LaunchToolWhenAnswered(const QString& programDirectory, CheckValue optionT, CheckValue optionS,
                       const ChosenImage& image, QChar modeLetter, const WineAnswerSource& answers,
                       const LaterFailure& laterFailure = {}, const StartOnceMore& startOnceMore = {});

} // namespace launch
