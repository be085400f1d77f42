#include "launch/terminal_table.h"

#include <QFileInfo>

namespace launch {

// Each row is what a real run showed: its option kept a hostile argument whole, on a first start and on
// a second one made while the first console was open. Others (foot, which needs Wayland) get a row once
// a run has shown theirs. koi8rxterm has none: it sets the tool's locale to KOI8-R, which cannot hold
// most names, and where that locale is not installed it shows an error and runs nothing; xterm, of the
// same package, is found instead.
const QList<TerminalRow>& KnownTerminals()
{
    using enum SecondRuns;
    using enum SecondEnvironment;
    using enum SecondShows;
    static const QList<TerminalRow> rows {
        // Every start is handed to gnome-terminal-server; its client sends along its environment.
        {QStringLiteral("gnome-terminal"), {QStringLiteral("--")}, {HandedToFirst, CallersEnvironment, NewWindow}},
        // One word after konsole's -e would be split as a shell line; the command is always several.
        {QStringLiteral("konsole"), {QStringLiteral("-e")}, {OwnProcess, CallersEnvironment, NewWindow}},
        {QStringLiteral("xfce4-terminal"), {QStringLiteral("-x")}, {HandedToFirst, FirstInstancesEnvironment, NewWindow}},
        {QStringLiteral("mate-terminal"), {QStringLiteral("-x")}, {HandedToFirst, CallersEnvironment, NewWindow}},
        {QStringLiteral("lxterminal"), {QStringLiteral("-e")}, {HandedToFirst, FirstInstancesEnvironment, NewWindow}},
        // Without -u (no D-Bus) a second start goes to the first instance, which reads it as a shell line.
        // Its parser refuses a word "--" anywhere after -x, and no option of its own avoids that.
        {QStringLiteral("terminator"), {QStringLiteral("-u"), QStringLiteral("-x")}, {OwnProcess, CallersEnvironment, NewWindow},
         {QStringLiteral("--")}},
        {QStringLiteral("kitty"), {QStringLiteral("--")}, {OwnProcess, CallersEnvironment, NewWindow}},
        {QStringLiteral("alacritty"), {QStringLiteral("-e")}, {OwnProcess, CallersEnvironment, NewWindow}},
        {QStringLiteral("xterm"), {QStringLiteral("-e")}, {OwnProcess, CallersEnvironment, NewWindow}},
        {QStringLiteral("uxterm"), {QStringLiteral("-e")}, {OwnProcess, CallersEnvironment, NewWindow}},
        {QStringLiteral("lxterm"), {QStringLiteral("-e")}, {OwnProcess, CallersEnvironment, NewWindow}},
        // Debian's wrappers behind x-terminal-emulator turn -e into "--wait --", -x and -x.
        {QStringLiteral("gnome-terminal.wrapper"), {QStringLiteral("-e")}, {HandedToFirst, CallersEnvironment, NewWindow}},
        {QStringLiteral("xfce4-terminal.wrapper"), {QStringLiteral("-e")}, {HandedToFirst, FirstInstancesEnvironment, NewWindow}},
        {QStringLiteral("mate-terminal.wrapper"), {QStringLiteral("-e")}, {HandedToFirst, CallersEnvironment, NewWindow}},
    };
    return rows;
}

std::optional<Terminal> ChooseTerminal(const QString& resolvedAlternative,
                                       const std::function<QString(const QString& name)>& findOnPath)
{
    const QString alternativeName = QFileInfo(resolvedAlternative).fileName();
    for (const TerminalRow& row : KnownTerminals()) {
        if (!resolvedAlternative.isEmpty() && row.name == alternativeName)
            return Terminal {resolvedAlternative, row.option, row.refusedInCommand, row.second};
    }
    for (const TerminalRow& row : KnownTerminals()) {
        if (const QString path = findOnPath(row.name); !path.isEmpty())
            return Terminal {path, row.option, row.refusedInCommand, row.second};
    }
    if (alternativeName.contains(QLatin1String("xterm")))
        return Terminal {resolvedAlternative, {QStringLiteral("-e")}};
    return std::nullopt;
}

} // namespace launch
