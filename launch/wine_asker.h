#pragma once

#include "launch/wine_answers.h"

#include <QObject>

#include <chrono>
#include <memory>

namespace launch {

// The questions to wine that the window asks ahead of its clicks, while its event loop runs on, and the
// answers kept for them. Its end ends the helper's runs still waited for.
class WineAsker : public QObject {
    Q_OBJECT
public:
    explicit WineAsker(QObject* parent = nullptr);
    ~WineAsker() override;

    // Asks each question that has no kept answer and is not being asked already; whenAnswered, if given,
    // gets the answers to all of them (a failure too) from the event loop once the last one is there.
    void ask(const QList<WineQuestion>& questions,
             std::function<void(const QList<WineAnswer>& answers)> whenAnswered = {});

    const QList<WineAnswer>& kept() const { return m_kept; }
    bool asking() const { return !m_pending.isEmpty(); }

    // How long the helper may take over a question.
    void setBound(std::chrono::seconds bound) { m_bound = bound; }

private:
    struct Pending;
    struct Waiter;
    void answered(WineQuestion asked, platform::ShortPath answer);

    QList<WineAnswer> m_kept;
    QList<std::shared_ptr<Pending>> m_pending;
    QList<std::shared_ptr<Waiter>> m_waiters;
    std::chrono::seconds m_bound = platform::HelperAnswerBound;
};

} // namespace launch
