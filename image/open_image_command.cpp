#include "image/open_image_command.h"

#include "image/file_size.h"
#include "platform/ui/common_dialog.h"
#include "platform/files/regular_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace {

// What every accepted choice shows, whichever way it came.
void ShowChosenImage(const platform::CommonDialog& dialog, QLabel& lblName, QLabel& lblSize)
{
    lblName.setText(dialog.FileTitle());
    lblSize.setText(FileSize(dialog.FileName()).Text() + QStringLiteral(" bytes"));
}

platform::Failure CannotOpen(const QString& path, const QString& why)
{
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    return {QCoreApplication::translate("Image", "The image cannot be opened:\n%1").arg(shown), why};
}

} // namespace

std::optional<platform::Failure> OpenImageCommand(platform::CommonDialog& dialog, QLabel& lblName, QLabel& lblSize,
                                                  const QString& initialDirectory)
{
    dialog.setCancelError(true);
    dialog.setDialogTitle(QStringLiteral("Datei öffnen"));
    dialog.setInitDir(initialDirectory);
    dialog.setFlags(platform::FileMustExist | platform::HideReadOnly);
    dialog.setFilter(QStringLiteral("GCM (*.GCM)|*.GCM|GCiSO (*.iSO)|*iSO"));
    if (dialog.ShowOpen()) {
        ShowChosenImage(dialog, lblName, lblSize);
        return std::nullopt;
    }
    if (dialog.RefusedName().isEmpty())
        return std::nullopt;
    return CannotOpen(dialog.RefusedName(),
                      QCoreApplication::translate("Image",
                                                  "A name on its path shows as %1, which stands for bytes that are "
                                                  "not UTF-8 text, and the program cannot be sure which file it "
                                                  "names. Rename the image (or that folder) with a UTF-8 name, then "
                                                  "open it again.")
                          .arg(QChar(QChar::ReplacementCharacter)));
}

std::optional<platform::Failure> OpenImageFromDesktop(platform::CommonDialog& dialog, QLabel& lblName, QLabel& lblSize,
                                                      const platform::NameText& path)
{
    if (!path.exact)
        return CannotOpen(path.text,
                          QCoreApplication::translate("Image",
                                                      "Its name is not UTF-8 text, so the program cannot name it "
                                                      "without changing it, and would take another file or none. "
                                                      "Rename the image (or the folder on its path whose name is not "
                                                      "UTF-8) with a UTF-8 name, then open it again."));
    // The dialog accepts only an existing file, so this does too.
    if (const QString reason = platform::WhyNotARegularFile(path.text); !reason.isEmpty())
        return CannotOpen(path.text, reason);
    dialog.Accept(path.text);
    ShowChosenImage(dialog, lblName, lblSize);
    return std::nullopt;
}
