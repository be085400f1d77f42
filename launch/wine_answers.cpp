/*
 * Works on a list ordered from oldest to newest: WithAnswer returns a changed copy for its caller
 * to store, and FittingAnswer searches such a list from its end.
 */
#include "launch/wine_answers.h"

namespace launch {

std::optional<platform::ShortPath> FittingAnswer(const QList<WineAnswer>& answers, const WineQuestion& question)
{
    for (auto answer = answers.crbegin(); answer != answers.crend(); ++answer)
        if (answer->asked == question)
            return answer->answer;
    return std::nullopt;
}

QList<WineAnswer> WithAnswer(QList<WineAnswer> kept, const WineAnswer& answer)
{
    if (!answer.answer.failure.isEmpty() || !answer.asked.identity)
        return kept;
    // Compares the question without the identity, so an answer about a file since replaced goes
    // too.
    kept.removeIf([&](const WineAnswer& old) { return old.asked.question == answer.asked.question; });
    kept.append(answer);
    if (kept.size() > KeptWineAnswers)
        kept.remove(0, kept.size() - KeptWineAnswers);
    return kept;
}

} // namespace launch
