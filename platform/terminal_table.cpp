#include "platform/terminal_table.h"

#include <QFileInfo>

namespace platform {

// Each row's option was seen to keep a hostile argument whole in a real run. Others (foot, which needs
// Wayland) get a row once a run has shown theirs.
const QList<TerminalRow>& KnownTerminals()
{
    static const QList<TerminalRow> rows {
        {QStringLiteral("gnome-terminal"), {QStringLiteral("--")}},
        // One word after konsole's -e would be split as a shell line; the command is always several.
        {QStringLiteral("konsole"), {QStringLiteral("-e")}},
        {QStringLiteral("xfce4-terminal"), {QStringLiteral("-x")}},
        {QStringLiteral("mate-terminal"), {QStringLiteral("-x")}},
        {QStringLiteral("lxterminal"), {QStringLiteral("-e")}},
        {QStringLiteral("terminator"), {QStringLiteral("-x")}},
        {QStringLiteral("kitty"), {QStringLiteral("--")}},
        {QStringLiteral("alacritty"), {QStringLiteral("-e")}},
        {QStringLiteral("xterm"), {QStringLiteral("-e")}},
        {QStringLiteral("uxterm"), {QStringLiteral("-e")}},
        {QStringLiteral("lxterm"), {QStringLiteral("-e")}},
        {QStringLiteral("koi8rxterm"), {QStringLiteral("-e")}},
        // Debian's wrappers behind x-terminal-emulator turn -e into "--wait --", -x and -x.
        {QStringLiteral("gnome-terminal.wrapper"), {QStringLiteral("-e")}},
        {QStringLiteral("xfce4-terminal.wrapper"), {QStringLiteral("-e")}},
        {QStringLiteral("mate-terminal.wrapper"), {QStringLiteral("-e")}},
    };
    return rows;
}

std::optional<Terminal> ChooseTerminal(const QString& resolvedAlternative,
                                       const std::function<QString(const QString& name)>& findOnPath)
{
    const QString alternativeName = QFileInfo(resolvedAlternative).fileName();
    for (const TerminalRow& row : KnownTerminals()) {
        if (!resolvedAlternative.isEmpty() && row.name == alternativeName)
            return Terminal {resolvedAlternative, row.option};
    }
    for (const TerminalRow& row : KnownTerminals()) {
        if (const QString path = findOnPath(row.name); !path.isEmpty())
            return Terminal {path, row.option};
    }
    if (alternativeName.contains(QLatin1String("xterm")))
        return Terminal {resolvedAlternative, {QStringLiteral("-e")}};
    return std::nullopt;
}

} // namespace platform
