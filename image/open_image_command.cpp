#include "image/open_image_command.h"

#include "image/disc_header.h"
#include "image/file_size.h"
#include "platform/files/file_read.h"
#include "platform/ui/common_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QWidget>

namespace {

// What the disc header at the start of the file says, that it has none, or why it cannot be read.
QString DiscHeaderOfFile(const std::variant<QByteArray, platform::Failure>& start)
{
    if (const auto* failure = std::get_if<platform::Failure>(&start))
        return QCoreApplication::translate("Image", "The disc header cannot be read: %1").arg(failure->why);
    return DiscHeaderText(ReadDiscHeader(std::get<QByteArray>(start)));
}

// What every accepted choice shows, whichever way it came, with the start of its file.
void ShowChosenImage(const platform::CommonDialog& dialog, const ImageDisplay& display, ImageSize size,
                     const std::variant<QByteArray, platform::Failure>& start)
{
    display.lblName.setText(dialog.FileTitle());
    display.lblSize.setText(size.Text() + QStringLiteral(" bytes"));
    const QString header = DiscHeaderOfFile(start);
    display.headerPanel.setText(header);
    // The panel is narrow and shows little of the line: the pointer on it shows the whole, as plain text
    // (a tooltip takes what looks like markup as markup).
    display.headerPanel.setToolTip(QStringLiteral("<p style='white-space:pre'>%1</p>").arg(header.toHtmlEscaped()));
    // Else a screen reader would take the tooltip's markup for the panel's description.
    display.headerPanel.setAccessibleDescription(header);
}

// path is shown as it was given, or as the system opens it once that is known.
platform::Failure CannotOpen(const QString& path, const QString& why)
{
    return {QCoreApplication::translate("Image", "The image cannot be opened:\n%1").arg(QDir::toNativeSeparators(path)),
            why};
}

platform::Failure NameIsNotText(const QString& path)
{
    return CannotOpen(path, QCoreApplication::translate("Image",
                                                        "Its name is not UTF-8 text, so the program cannot name it "
                                                        "without changing it, and would take another file or none. "
                                                        "Rename the image (or the folder on its path whose name is not "
                                                        "UTF-8) with a UTF-8 name, then open it again."));
}

} // namespace

std::optional<platform::Failure> OpenImageCommand(platform::CommonDialog& dialog, const ImageDisplay& display,
                                                  const QString& initialDirectory)
{
    dialog.setCancelError(true);
    dialog.setDialogTitle(QStringLiteral("Datei öffnen"));
    dialog.setInitDir(initialDirectory);
    dialog.setFlags(platform::FileMustExist | platform::HideReadOnly);
    dialog.setFilter(QStringLiteral("GCM (*.GCM)|*.GCM|GCiSO (*.iSO)|*iSO"));
    if (dialog.ShowOpen()) {
        ShowChosenImage(dialog, display, FileSize(dialog.FileName()),
                        platform::ReadFileStart(dialog.FileName(), DiscHeaderSize));
        return std::nullopt;
    }
    if (dialog.RefusedName().isEmpty())
        return std::nullopt;
    if (!dialog.RefusedWhy().isEmpty())
        return CannotOpen(dialog.RefusedName(), dialog.RefusedWhy());
    return CannotOpen(dialog.RefusedName(),
                      QCoreApplication::translate("Image",
                                                  "A name on its path shows as %1, which stands for bytes that are "
                                                  "not UTF-8 text, and the program cannot be sure which file it "
                                                  "names. Rename the image (or that folder) with a UTF-8 name, then "
                                                  "open it again.")
                          .arg(QChar(QChar::ReplacementCharacter)));
}

std::optional<platform::Failure> OpenImageFromDesktop(platform::CommonDialog& dialog, const ImageDisplay& display,
                                                      const platform::NameText& path)
{
    if (!path.exact)
        return NameIsNotText(path.text);
    const platform::OpenedPath opened = platform::PathAsOpened(path.text);
    if (!opened.whyNone.isEmpty())
        return CannotOpen(path.text, opened.whyNone);
    // A relative path in a working folder whose name is not UTF-8, or a link into such a folder.
    if (!opened.path.exact)
        return NameIsNotText(opened.path.text);
    // The dialog accepts only an existing file, so this does too; one look tells that, what the file is
    // and its header.
    const platform::FileStartLook look = platform::LookAtFileStart(opened.path.text, DiscHeaderSize);
    if (!look.whyNotRegular.isEmpty())
        return CannotOpen(opened.path.text, look.whyNotRegular);
    // Already as the system opens it, so taken as it is; its size is the look's.
    dialog.Accept(opened, look.identity);
    ShowChosenImage(dialog, display, SizeOfEntry(look.facts), look.start);
    return std::nullopt;
}
