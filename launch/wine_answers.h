#pragma once

#include "platform/files/file_identity.h"
#include "platform/files/short_path.h"

#include <QList>

#include <functional>
#include <optional>

namespace launch {

// A question for the helper under wine, with the identity of the file it is about (the image, or the
// tool) when it was asked: the answer holds for that file alone.
struct WineQuestion {
    platform::ShortPathQuestion question;
    std::optional<platform::FileIdentity> identity;

    friend bool operator==(const WineQuestion&, const WineQuestion&) = default;
};

// The helper's answer, with the question it was given to.
struct WineAnswer {
    WineQuestion asked;
    platform::ShortPath answer;
};

// Where a click's questions to wine get their answers; none where the answer is still to come. An empty
// source asks wine at once and waits.
using WineAnswerSource = std::function<std::optional<platform::ShortPath>(const WineQuestion& question)>;

// The answer among these that a click's question takes: one given to that very question about that very
// file (or, like it, about a file whose identity was unknown), the newest first.
std::optional<platform::ShortPath> FittingAnswer(const QList<WineAnswer>& answers, const WineQuestion& question);

// The answers kept for the clicks to come, with this one in place of an older one to its question. Only
// an answer with a short form about a file of known identity is kept (a file of unknown identity cannot be
// told from another, and a wine that gave no answer may give one at the next click). The oldest
// go beyond a few, which a few images chosen in turn keep.
QList<WineAnswer> WithAnswer(QList<WineAnswer> kept, const WineAnswer& answer);

inline constexpr qsizetype KeptWineAnswers = 8;

} // namespace launch
