/*
 * Gives the bench its folder and the words of a click's command, each in a variant that holds
 * either the result or the message why there is none.
 */
#include "click_words.h"

#include "launch/console_command.h"
#include "launch/console_facts.h"
#include "launch/tool_command.h"
#include "platform/program_directory.h"

std::variant<QString, QString> BenchDirectory()
{
    const auto directory = platform::ProgramDirectory();
    // Both alternatives are QString, so only the index tells them apart: 0 is the folder, 1 the
    // reason.
    if (const auto* failure = std::get_if<platform::Failure>(&directory))
        return std::variant<QString, QString>(std::in_place_index<1>, failure->what + u' ' + failure->why);
    return std::variant<QString, QString>(std::in_place_index<0>, std::get<QString>(directory));
}

std::variant<QStringList, QString> ClickWords(const QString& programDirectory, const QString& imagePath)
{
    // The option tail is dereferenced unchecked, so this combination of ticks and letter has to be
    // one that OptionTail accepts.
    const auto built = launch::BuildConsoleCommand(launch::LookAtTheSystem(
        programDirectory, imagePath, *launch::OptionTail(launch::CheckValue::Checked, launch::CheckValue::Clear, u'g')));
    if (const auto* failure = std::get_if<platform::Failure>(&built))
        return failure->what + u' ' + failure->why;
    return std::get<launch::ConsoleCommand>(built).command.words;
}
