#pragma once

#include "launch/ansi_tool_path.h"
#include "launch/ansi_tool_word.h"
#include "launch/terminal_table.h"
#include "launch/wine_answers.h"
#include "launch/windows_executable.h"
#include "platform/failure.h"
#include "platform/files/file_identity.h"
#include "platform/files/path_owners.h"
#include "platform/process/program_start.h"
#include "platform/process/wine_facts.h"
#include "platform/program_directory.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace launch {

// Wine's side of the system, looked at when the tool is a Windows file.
struct WineFacts {
    platform::WineInstallation installation;
    // The prefix that wine will use, what is there, and its dosdevices folder's entries (none while it
    // is not made).
    QString prefix;
    platform::PathKind prefixKind = platform::PathKind::Folder;
    std::optional<QList<platform::DosDevice>> dosdevices;
    // Whether the prefix is the one WINEPREFIX names (else .wine in the home folder).
    bool prefixFromVariable = false;
    // WINEDEBUG as the user set it, even empty; none where it is unset.
    std::optional<QString> debugChannels;
    // The image's path with its folders' links resolved, as the drives' folders are.
    QString imageFoldersResolved;
    // The owners and modes of the image's folders (those of imageFoldersResolved) up to the root, and the
    // account that this program runs as: who else could make a file under a short name there.
    std::optional<QList<platform::PathOwner>> imageFolderOwners;
    unsigned account = 0;
    // velmor-shortname.exe beside the program, what the system said of its file (0 when it is a regular
    // one) and what that file is to Windows.
    QString helperPath;
    int helperError = 0;
    WindowsFile helperKind;
    // The owners and modes of its file and folders, as of the tool's.
    std::optional<QList<platform::PathOwner>> helperOwners;
};

// Everything the tool's start is decided on, as the system gave it at the click.
struct ConsoleFacts {
    // The tool's file, in the folder ChooseToolPlace took it from; empty when none of the folders it was
    // looked for in (the program's, then the user's data folder where the system names one) holds it.
    QString toolPath;
    QStringList toolFolders;
    // XDG_DATA_HOME where it was passed over for the user's data folder.
    std::optional<platform::UnusedDataHome> unusedDataHome;
    // What the system said of the tool's file, and what that file is to Windows; where a link of its
    // name leads when it leads to nothing.
    int toolError = 0;
    int toolExecuteError = 0;
    QString toolLinkTarget;
    // The owner and mode of the tool's file and of each folder up to the root (those of the folders it
    // is reached through, then of those it lies in where a link leads elsewhere), where the system keeps
    // them, and the account the program runs as.
    std::optional<QList<platform::PathOwner>> toolOwners;
    unsigned account = 0;
    WindowsFile toolKind;
    // How the tool reads the image's path: wide or in which ANSI code page, and its short form if needed.
    ToolPathReading imagePathReading;
    // How an ANSI tool reads its own path, where its code page changes it.
    ToolWordReading toolPathReading;
    // The questions to wine whose answers are still to come: a start waits for them.
    QList<WineQuestion> unanswered;
    // Windows starts Windows programs itself, each in a console of its own.
    bool windowsHost = false;
    std::optional<WineFacts> wine;
    // The locale that a started program inherits, and the character set the C library takes for it.
    platform::InheritedLocale inheritedLocale;
    // The display's terminal, when the display has one, and what runs between it (or on Windows the
    // tool's console) and the tool: velmor-hold beside the program, and why the system would not
    // execute it (0 when it would).
    std::optional<Terminal> terminal;
    QString holdPath;
    int holdError = 0;
    // The file that velmor-hold removes as it begins, or why none could be made.
    QString markerPath;
    std::optional<platform::StartMarkerError> markerError;
    QString imagePath;
    // The identity of the image's file when it was chosen (none where it was not kept), and now.
    std::optional<platform::FileIdentity> chosenIdentity;
    std::optional<platform::FileIdentity> imageIdentity;
    QString optionTail;
};

// What to start: the program's words, environment and Windows command line, and the terminal that
// the words start, when they start one (its failures are reported once it has ended).
struct ConsoleCommand {
    platform::ProgramCommand command;
    QString terminal;
    TerminalEnds terminalEnds = TerminalEnds::AfterItsCommand;
};

// Which program runs, with which words and environment, through which terminal, velmor-hold and wine,
// with which form of the image's path; or why the tool cannot be started, in the words the user reads.
std::variant<ConsoleCommand, platform::Failure> BuildConsoleCommand(const ConsoleFacts& facts);

// The locale that wine runs the tool in: the one it inherits when the C library takes that as UTF-8,
// else C.UTF-8.
QByteArray LocaleUnderWine(const platform::InheritedLocale& inheritedLocale);

// The name velmor-hold has beside the program.
inline const QString ConsoleHoldName
    = platform::StartsWindowsProgramsItself ? QStringLiteral("velmor-hold.exe") : QStringLiteral("velmor-hold");

} // namespace launch
