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

// The questions to wine that a click on the image would have to ask now, where answers has none: asked
// ahead when the image is chosen. Only the tool and wine are looked at, no terminal.
QList<WineQuestion> WineQuestionsFor(const QString& programDirectory, const QString& imagePath,
                                     const WineAnswerSource& answers);

// The terminal that the table chooses on this system, whatever the display: looked for once a run, since
// the search walks PATH for each row, and again when the one found is gone or the x-terminal-emulator
// found then leads elsewhere now.
std::optional<Terminal> TerminalOfThisSystem();

// Makes the file that velmor-hold removes as it begins, for a start in facts' terminal, or notes why none
// could be made.
void MakeStartMarkerFor(ConsoleFacts& facts);

} // namespace launch
