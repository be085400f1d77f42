/*
 * Turns questions into runs of the helper and hands the answers back through the event loop. ask()
 * takes what it can from the kept answers, joins a run already under way for an equal question and
 * starts runs for the rest. answered() then takes the finished run off the list, updates the kept
 * answers and calls the waiters whose answers have reached the number of their questions.
 */
#include "launch/wine_asker.h"

#include <QTimer>

#include <algorithm>

namespace launch {

struct WineAsker::Pending {
    WineQuestion asked;
    std::unique_ptr<platform::ShortPathAsking> asking;
};

struct WineAsker::Waiter {
    QList<WineQuestion> questions;
    // Kept answers come first and the others as they arrive, so a callback has to match them by
    // their question, not by position.
    QList<WineAnswer> answers;
    std::function<void(const QList<WineAnswer>&)> whenAnswered;
};

WineAsker::WineAsker(QObject* parent)
    : QObject(parent)
{
}

WineAsker::~WineAsker() = default;

void WineAsker::ask(const QList<WineQuestion>& questions, std::function<void(const QList<WineAnswer>&)> whenAnswered)
{
    auto waiter = std::make_shared<Waiter>(Waiter {questions, {}, std::move(whenAnswered)});
    for (const WineQuestion& question : questions) {
        if (const std::optional<platform::ShortPath> kept = FittingAnswer(m_kept, question)) {
            waiter->answers.append({question, *kept});
            continue;
        }
        if (std::any_of(m_pending.cbegin(), m_pending.cend(),
                        [&](const auto& pending) { return pending->asked == question; }))
            continue;
        auto pending = std::make_shared<Pending>(Pending {question, nullptr});
        // Listed before its run starts, so that answered() can find the entry by its question.
        m_pending.append(pending);
        pending->asking = platform::AskShortPathUnderWine(
            question.question, [this, question](const platform::ShortPath& answer) { answered(question, answer); },
            m_bound);
    }
    // Without a callback the runs go on all the same, for what they leave in m_kept.
    if (!waiter->whenAnswered)
        return;
    // True for an empty list of questions too, whose callback gets an empty list. The timer keeps
    // the callback from running inside ask(), and drops it if this object is destroyed first.
    if (waiter->answers.size() == questions.size())
        QTimer::singleShot(0, this, [waiter] { waiter->whenAnswered(waiter->answers); });
    else
        m_waiters.append(waiter);
}

void WineAsker::answered(WineQuestion asked, platform::ShortPath answer)
{
    // The run that answered is called from its own answer: it goes once that has returned.
    for (qsizetype i = 0; i < m_pending.size(); ++i) {
        if (m_pending[i]->asked == asked) {
            QTimer::singleShot(0, this, [done = m_pending.takeAt(i)] {});
            break;
        }
    }
    m_kept = WithAnswer(m_kept, {asked, answer});
    QList<std::shared_ptr<Waiter>> ready;
    for (const std::shared_ptr<Waiter>& waiter : std::as_const(m_waiters)) {
        if (waiter->questions.contains(asked))
            waiter->answers.append({asked, answer});
        if (waiter->answers.size() >= waiter->questions.size())
            ready.append(waiter);
    }
    // The waiters leave the member list before any callback runs, since a callback may call ask()
    // and append to that list; the loop below walks a local one.
    m_waiters.removeIf([&](const auto& waiter) { return ready.contains(waiter); });
    for (const std::shared_ptr<Waiter>& waiter : ready)
        waiter->whenAnswered(waiter->answers);
}

} // namespace launch
