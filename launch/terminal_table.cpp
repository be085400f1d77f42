#include "launch/terminal_table.h"

#include <QFileInfo>

namespace launch {

// Each row is what a real run showed: its option kept a hostile argument whole, on a first start and on
// a second one made while the first console was open, and its title option showed a title with any
// letters, blanks, quotes, commas and % signs as it was given (xdotool getwindowname under Xvfb). Others (foot, which needs Wayland) get a row once
// a run has shown theirs. koi8rxterm has none: it sets the tool's locale to KOI8-R, which cannot hold
// most names, and where that locale is not installed it shows an error and runs nothing; xterm, of the
// same package, is found instead.
const QList<TerminalRow>& TerminalTable()
{
    using enum SecondRuns;
    using enum SecondEnvironment;
    using enum SecondShows;
    static const QList<TerminalRow> rows {
        // Every start is handed to gnome-terminal-server; its client sends along its environment.
        {QStringLiteral("gnome-terminal"), QStringLiteral("--title"), {QStringLiteral("--")},
         {HandedToFirst, CallersEnvironment, NewWindow}},
        // One word after konsole's -e would be split as a shell line; the command is always several. Its
        // window shows the title that velmor-hold sets only with this tab title format, which it then
        // reads for %w and %# again.
        {QStringLiteral("konsole"), {}, {QStringLiteral("-p"), QStringLiteral("LocalTabTitleFormat=%w"), QStringLiteral("-e")},
         {OwnProcess, CallersEnvironment, NewWindow}, {}, TitleSequences::AfterPercentSign},
        // Its --title reads %d and the like as the folder's name; the title velmor-hold sets is taken as it is.
        {QStringLiteral("xfce4-terminal"), {}, {QStringLiteral("--dynamic-title-mode=replace"), QStringLiteral("-x")},
         {HandedToFirst, FirstInstancesEnvironment, NewWindow}},
        {QStringLiteral("mate-terminal"), QStringLiteral("-t"), {QStringLiteral("-x")}, {HandedToFirst, CallersEnvironment, NewWindow}},
        {QStringLiteral("lxterminal"), QStringLiteral("-t"), {QStringLiteral("-e")},
         {HandedToFirst, FirstInstancesEnvironment, NewWindow}},
        // Without -u (no D-Bus) a second start goes to the first instance, which reads it as a shell line.
        // Its parser refuses a word "--" anywhere after -x, and no option of its own avoids that.
        {QStringLiteral("terminator"), QStringLiteral("-T"), {QStringLiteral("-u"), QStringLiteral("-x")},
         {OwnProcess, CallersEnvironment, NewWindow}, {QStringLiteral("--")}},
        {QStringLiteral("kitty"), QStringLiteral("-T"), {QStringLiteral("--")}, {OwnProcess, CallersEnvironment, NewWindow}},
        {QStringLiteral("alacritty"), QStringLiteral("-T"), {QStringLiteral("-e")}, {OwnProcess, CallersEnvironment, NewWindow}},
        {QStringLiteral("xterm"), QStringLiteral("-T"), {QStringLiteral("-e")}, {OwnProcess, CallersEnvironment, NewWindow}},
        {QStringLiteral("uxterm"), QStringLiteral("-T"), {QStringLiteral("-e")}, {OwnProcess, CallersEnvironment, NewWindow}},
        {QStringLiteral("lxterm"), QStringLiteral("-T"), {QStringLiteral("-e")}, {OwnProcess, CallersEnvironment, NewWindow}},
        // Debian's wrappers behind x-terminal-emulator turn -e into "--wait --", -x and -x, and -T into the
        // title option of their terminal (xfce4-terminal's, which reads %d, so it is not used there). They
        // drop the options they do not know.
        {QStringLiteral("gnome-terminal.wrapper"), QStringLiteral("-T"), {QStringLiteral("-e")},
         {HandedToFirst, CallersEnvironment, NewWindow}},
        {QStringLiteral("xfce4-terminal.wrapper"), {}, {QStringLiteral("-e")}, {HandedToFirst, FirstInstancesEnvironment, NewWindow}},
        {QStringLiteral("mate-terminal.wrapper"), QStringLiteral("-T"), {QStringLiteral("-e")},
         {HandedToFirst, CallersEnvironment, NewWindow}},
    };
    return rows;
}

std::optional<Terminal> ChooseTerminal(const QString& resolvedAlternative,
                                       const std::function<QString(const QString& name)>& findOnPath)
{
    const QString alternativeName = QFileInfo(resolvedAlternative).fileName();
    for (const TerminalRow& row : TerminalTable()) {
        if (!resolvedAlternative.isEmpty() && row.name == alternativeName)
            return Terminal {resolvedAlternative, row.option, row.refusedInCommand, row.second, row.titleOption,
                            row.titleSequences};
    }
    for (const TerminalRow& row : TerminalTable()) {
        if (const QString path = findOnPath(row.name); !path.isEmpty())
            return Terminal {path, row.option, row.refusedInCommand, row.second, row.titleOption, row.titleSequences};
    }
    if (alternativeName.contains(QLatin1String("xterm")))
        return Terminal {resolvedAlternative, {QStringLiteral("-e")}};
    return std::nullopt;
}

} // namespace launch
