#include "platform/common_dialog.h"

#include "platform/name_filters.h"
#include "platform/native_name.h"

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
    m_refusedName.clear();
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
    const QStringList filters = QtNameFilters(m_filter);
    dialog.setNameFilters(filters);
    // The system's dialog keeps the filter index from one opening to the next, so the siblings of the
    // last image are listed again.
    const int filterIndex = m_filterIndex > 0 ? m_filterIndex : FilterIndexFor(m_filter, m_fileTitle);
    if (filterIndex > 0 && filterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(filterIndex - 1));
    // Qt's dialog falls back to InitDir by itself when the kept file's folder is gone.
    if (!m_fileName.isEmpty())
        dialog.selectFile(m_fileName);

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return !m_cancelError;
    // Qt's dialog gives names decoded, where bytes that are not UTF-8 have become U+FFFD.
    const QString chosen = dialog.selectedFiles().constFirst();
    if (!PathIsExactOnDisc(chosen)) {
        m_refusedName = chosen;
        return false;
    }
    Accept(chosen);
    m_filterIndex = FilterIndexOfShown(m_filter, dialog.selectedNameFilter());
    return true;
}

void CommonDialog::Accept(const QString& path)
{
    const QFileInfo file(path);
    m_fileName = QDir::toNativeSeparators(file.absoluteFilePath());
    m_fileTitle = file.fileName();
    // Chosen anew at the next opening: the filter that lists this file.
    m_filterIndex = 0;
}

} // namespace platform
