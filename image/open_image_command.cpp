#include "image/open_image_command.h"

#include "image/file_size.h"
#include "platform/common_dialog.h"

#include <QLabel>

void OpenImageCommand(platform::CommonDialog& dialog, QLabel& lblName, QLabel& lblSize, const QString& programDirectory)
{
    dialog.setCancelError(true);
    dialog.setDialogTitle(QStringLiteral("Datei öffnen"));
    dialog.setInitDir(programDirectory);
    dialog.setFlags(platform::OFN_FILEMUSTEXIST | platform::OFN_HIDEREADONLY);
    dialog.setFilter(QStringLiteral("GCM (*.GCM)|*.GCM|GCiSO (*.iSO)|*iSO"));
    if (!dialog.ShowOpen())
        return;
    lblName.setText(dialog.FileTitle());
    lblSize.setText(FileSize(dialog.FileName()).Text() + QStringLiteral(" bytes"));
}
