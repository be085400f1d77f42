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

QString ReadableBytes(const QByteArray& bytes)
{
    QString text;
    for (qsizetype at = 0; at < bytes.size();) {
        const auto lead = uchar(bytes[at]);
        const qsizetype length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
        const QByteArray sequence = bytes.mid(at, length);
        const QString letter = length > 0 && sequence.size() == length ? QString::fromUtf8(sequence) : QString();
        if (!letter.isEmpty() && letter.toUtf8() == sequence && QChar::isPrint(letter.toUcs4().value(0))) {
            text += letter;
            at += length;
        } else {
            text += QStringLiteral("\\x") + QString::number(lead, 16).toUpper().rightJustified(2, u'0');
            ++at;
        }
    }
    return text;
}

platform::Failure ToolNotFound(const QStringList& folders, const std::optional<platform::UnusedDataHome>& unusedDataHome)
{
    QStringList shown;
    for (const QString& folder : folders)
        shown << QDir::toNativeSeparators(folder);
    QString passedOver;
    if (unusedDataHome) {
        const QString variable = ReadableBytes(unusedDataHome->bytes);
        passedOver = unusedDataHome->why == platform::UnusedDataHome::Why::NotUtf8
                         ? QCoreApplication::translate("Launch", "XDG_DATA_HOME (%1) is not used: its name is not "
                                                                 "UTF-8 text, by which no file in it can be named.")
                               .arg(variable)
                         : QCoreApplication::translate("Launch", "XDG_DATA_HOME (%1) is not used: it is not a full "
                                                                 "path, and a relative one would lead wherever the "
                                                                 "program was started.")
                               .arg(variable);
        passedOver.prepend(u'\n');
    }
    if (shown.size() == 1)
        return {QCoreApplication::translate("Launch", "The tool %1 is not in its folder:\n%2").arg(ToolFileName, shown[0])
                    + passedOver,
                QCoreApplication::translate("Launch", "%1 is the Windows console tool that reworks the disc "
                                                      "images. It is not part of this program and comes on its "
                                                      "own: put it into this folder, then press the button again.")
                    .arg(ToolFileName)};
    return {QCoreApplication::translate("Launch", "The tool %1 is in neither of its folders:\n%2")
                    .arg(ToolFileName, shown.join(u'\n'))
                + passedOver,
            QCoreApplication::translate("Launch", "%1 is the Windows console tool that reworks the disc images. "
                                                  "It is not part of this program and comes on its own: put it "
                                                  "into one of these folders (making the folder if need be), then "
                                                  "press the button again.")
                .arg(ToolFileName)};
}

} // namespace launch
