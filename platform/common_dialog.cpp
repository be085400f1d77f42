#include "platform/common_dialog.h"

#include "platform/name_filters.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace platform {

CommonDialog::CommonDialog(QWidget* owner)
    : QObject(owner)
    , m_owner(owner)
{
}

bool CommonDialog::ShowOpen()
{
    QFileDialog dialog(m_owner, m_dialogTitle, m_initDir);
    dialog.setObjectName(QStringLiteral("openFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode((m_flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt's dialogs have no read-only box, so OFN_HIDEREADONLY needs nothing. The list shows the
    // descriptions alone, as the system's dialog does.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
    // Qt's bridge to the GTK dialog cuts each description at its first parenthesis ("GCM (*.GCM)"
    // would read "GCM") and matches case-sensitively; Qt's own dialog shows the descriptions whole
    // and matches without regard to case, as the Windows dialog does.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
#endif
    dialog.setNameFilters(QtNameFilters(m_filter));
    if (!m_fileName.isEmpty())
        dialog.selectFile(m_fileName);

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return !m_cancelError;
    m_fileName = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    m_fileTitle = QFileInfo(dialog.selectedFiles().constFirst()).fileName();
    return true;
}

} // namespace platform
