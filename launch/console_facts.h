#pragma once

#include "launch/console_command.h"
#include "launch/wine_answers.h"

#include <QString>

#include <optional>

namespace launch {

// The facts of the system that the start of the tool (of programDirectory, else of the user's data
// folder) on imagePath is decided on, as they are at this moment. The marker file of a start in a
// terminal is made once the start is decided (MakeStartMarkerFor). Wine's answers come from answers; the
// questions it has none for are left in the facts' unanswered.
ConsoleFacts LookAtTheSystem(const QString& programDirectory, const QString& imagePath, const QString& optionTail,
                             const WineAnswerSource& answers = {});

// What the questions ahead of the clicks learned at one choice for the next: which file the tool is and how
// it takes its command line, for as long as that file stays the one it was; and wine's installation and
// settings and the inherited locale, which stay while the program runs. A click looks at all of it again.
struct ChoiceKnowledge {
    QString toolPath;
    std::optional<platform::FileIdentity> toolIdentity;
    WindowsFile toolKind;
    CommandLineKind commandLine = CommandLineKind::Wide;
    std::optional<WineFacts> wine;
    platform::InheritedLocale inheritedLocale;
};

// The questions to wine that a click on the image (of imageIdentity when it was chosen, its folders
// resolved) would have to ask now, where answers has none: asked ahead when the image is chosen. Only the
// tool and wine are looked at, no terminal; a tool that is no Windows program asks nothing, and the helper
// is looked at only where there is something to ask it.
QList<WineQuestion> WineQuestionsFor(const QString& programDirectory, const QString& imagePath,
                                     const std::optional<platform::FileIdentity>& imageIdentity,
                                     const WineAnswerSource& answers, ChoiceKnowledge& known);

// The terminal that the table chooses on this system, whatever the display: looked for once a run, since
// the search walks PATH for each row, and again when the one found is gone or the x-terminal-emulator
// found then leads elsewhere now.
std::optional<Terminal> TerminalOfThisSystem();

// Makes the file that velmor-hold removes as it begins, for a start in facts' terminal, or notes why none
// could be made.
void MakeStartMarkerFor(ConsoleFacts& facts);

} // namespace launch
