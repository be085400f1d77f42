#include "launch/tool_folder.h"

#include "launch/tool_command.h"

#include <QCoreApplication>
#include <QDir>

namespace launch {

// Something of the tool's name in the program's folder is what the user (or whoever unpacked the zip)
// put there: a folder or an unreadable file there is reported as what it is, never passed over for
// another copy that the user would not know ran.
std::optional<ToolPlace> ChooseToolPlace(ToolFileState inProgramFolder, std::optional<ToolFileState> inUserDataFolder)
{
    if (inProgramFolder != ToolFileState::Missing)
        return ToolPlace::ProgramFolder;
    if (inUserDataFolder && *inUserDataFolder != ToolFileState::Missing)
        return ToolPlace::UserDataFolder;
    return std::nullopt;
}

platform::Failure ToolNotFound(const QStringList& folders)
{
    QStringList shown;
    for (const QString& folder : folders)
        shown << QDir::toNativeSeparators(folder);
    if (shown.size() == 1)
        return {QCoreApplication::translate("Launch", "The tool %1 is not in its folder:\n%2").arg(ToolFileName, shown[0]),
                QCoreApplication::translate("Launch", "%1 is the Windows console tool that reworks the disc "
                                                      "images. It is not part of this program and comes on its "
                                                      "own: put it into this folder, then press the button again.")
                    .arg(ToolFileName)};
    return {QCoreApplication::translate("Launch", "The tool %1 is in neither of its folders:\n%2")
                .arg(ToolFileName, shown.join(u'\n')),
            QCoreApplication::translate("Launch", "%1 is the Windows console tool that reworks the disc images. "
                                                  "It is not part of this program and comes on its own: put it "
                                                  "into one of these folders (making the folder if need be), then "
                                                  "press the button again.")
                .arg(ToolFileName)};
}

} // namespace launch
