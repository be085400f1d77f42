#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

// A Windows path's short form, in which each name that has a short (8.3) name takes it, as the system
// answered.
struct ShortPath {
    // Empty when there is no answer.
    QString path;
    // Whether the short form opens the very file that the path does: the same volume and file index.
    bool sameFile = false;
    // Why there is no answer, in words for the person who chose the file; empty with one.
    QString failure;
    // Under wine, the Unix path of the file that the short form opens, as wine names it.
    QString unixPath;
    // Under wine, whether the path comes through the ANSI code page of the run as it is; none where the
    // answer does not say.
    std::optional<bool> longFormKept;
    // Under wine, the path as an ANSI program's C runtime reads it through that code page, with best fit.
    std::optional<QString> bestFitForm;
};

// What the helper is asked under wine: run by this wine program with these variables (NAME=VALUE) over the
// program's own environment, about this Windows path. An answer holds for its question alone.
struct ShortPathQuestion {
    QString wine;
    QString helper;
    QStringList environment;
    QString windowsPath;

    friend bool operator==(const ShortPathQuestion&, const ShortPathQuestion&) = default;
};

// No answer, and why.
inline ShortPath Unanswered(const QString& failure)
{
    ShortPath none;
    none.failure = failure;
    return none;
}

// The short form of a Windows path, from GetShortPathNameW. Windows only: elsewhere there is none.
ShortPath ShortPathOf(const QString& windowsPath);

// A wine that makes its prefix first takes long; one that is already running answers in a tenth of that.
inline constexpr std::chrono::seconds HelperAnswerBound {60};

// The short form of a Windows path under wine: what the helper beside the program answers when the wine
// program runs it with these variables (NAME=VALUE) over the program's own environment, as it will run
// the tool, so in the same prefix with the same drives. A helper that has not answered within bound is
// ended with all that wine started for it; of what it writes, only the first few KB are kept. POSIX only.
ShortPath ShortPathUnderWine(const QString& wine, const QString& helper, const QStringList& environment,
                             const QString& windowsPath, std::chrono::seconds bound = HelperAnswerBound);

// A question to the helper under wine that runs while the event loop does. Destroying it before the
// answer ends the helper's run as the bound does, and no answer comes.
class ShortPathAsking {
public:
    virtual ~ShortPathAsking() = default;
};

// Asks what ShortPathUnderWine asks without waiting for it: answered gets the answer once, from the event
// loop, within bound. POSIX only; on Windows the answer is there at once, and answered gets it from the
// event loop too.
std::unique_ptr<ShortPathAsking> AskShortPathUnderWine(const ShortPathQuestion& question,
                                                       std::function<void(const ShortPath& answer)> answered,
                                                       std::chrono::seconds bound = HelperAnswerBound);

// The helper that asks wine: a Windows program that prints GetShortPathNameW of its argument, what that
// opens and whether the argument survives the code page.
inline const QString ShortPathHelperName = QStringLiteral("velmor-shortname.exe");

} // namespace platform
