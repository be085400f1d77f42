#include "image/open_image_command.h"

#include "image/file_size.h"
#include "platform/common_dialog.h"
#include "platform/regular_file.h"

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

} // namespace

void OpenImageCommand(platform::CommonDialog& dialog, QLabel& lblName, QLabel& lblSize, const QString& programDirectory)
{
    dialog.setCancelError(true);
    dialog.setDialogTitle(QStringLiteral("Datei öffnen"));
    dialog.setInitDir(programDirectory);
    dialog.setFlags(platform::OFN_FILEMUSTEXIST | platform::OFN_HIDEREADONLY);
    dialog.setFilter(QStringLiteral("GCM (*.GCM)|*.GCM|GCiSO (*.iSO)|*iSO"));
    if (!dialog.ShowOpen())
        return;
    ShowChosenImage(dialog, lblName, lblSize);
}

std::optional<platform::Failure> OpenImageFromDesktop(platform::CommonDialog& dialog, QLabel& lblName, QLabel& lblSize,
                                                      const QString& path)
{
    // The dialog accepts only an existing file, so this does too.
    if (const QString reason = platform::WhyNotARegularFile(path); !reason.isEmpty())
        return platform::Failure {
            QStringLiteral("The image cannot be opened:\n%1").arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())), reason};
    dialog.Accept(path);
    ShowChosenImage(dialog, lblName, lblSize);
    return std::nullopt;
}
