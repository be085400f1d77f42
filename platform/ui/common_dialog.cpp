#include "platform/ui/common_dialog.h"

#include "platform/files/native_name.h"
#include "platform/ui/name_filters.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

namespace platform {
namespace {

// Whether Open may leave the names to Qt's own check on the disc: each names an existing file or folder, or
// nothing at all, which Qt refuses with its warning. A wildcard names no file; a FIFO or a device is none.
bool OpenChecksNames(const QStringList& names)
{
    if (names.isEmpty())
        return false;
    return std::all_of(names.cbegin(), names.cend(), [](const QString& name) {
        const QFileInfo file(name);
        if (file.exists())
            return file.isFile() || file.isDir();
        return !file.fileName().contains(u'*') && !file.fileName().contains(u'?');
    });
}

// Qt's dialog keeps Open grey for a typed name that its list does not show, where the filter hides it or
// the name is missing. The system's dialog looks such a name up on the disc at Open: it takes an existing
// file whatever the filter, and refuses a missing one with a warning. This keeps Open pressable for such
// names, and Qt's accept() does the rest: it checks the disc, and warns about a missing file.
class OpenTypedNames : public QObject {
public:
    explicit OpenTypedNames(QFileDialog& dialog)
        : QObject(&dialog)
        , m_dialog(dialog)
    {
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        m_open = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
        if (!m_open || !name)
            return;
        // After Qt's own handler of the same signal, which greys the button.
        connect(name, &QLineEdit::textChanged, this, &OpenTypedNames::update);
        m_open->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_open && event->type() == QEvent::EnabledChange && !m_open->isEnabled())
            update();
        return false;
    }

private:
    void update()
    {
        if (!m_open->isEnabled() && OpenChecksNames(m_dialog.selectedFiles()))
            m_open->setEnabled(true);
    }

    QFileDialog& m_dialog;
    QPushButton* m_open = nullptr;
};

// Qt's dialog selects in its list the entry that a typed path names once its ".." are taken out as text, and
// gives that entry before the typed path. The system takes each ".." as the parent of the folder reached,
// through links, so a typed path with one is left to stand as typed, for the system to look up.
class TypedParentsAsTyped : public QObject {
public:
    explicit TypedParentsAsTyped(QFileDialog& dialog)
        : QObject(&dialog)
    {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
        if (!name || !list)
            return;
        // After Qt's own handler of the same signal, which selects the entry.
        connect(name, &QLineEdit::textChanged, this, [list](const QString& text) {
            static const QRegularExpression parent(QStringLiteral(R"((^|[/\\])\.\.([/\\]|$))"));
            if (text.contains(parent) && list->selectionModel())
                list->selectionModel()->clearSelection();
        });
    }
};

} // namespace

CommonDialog::CommonDialog(QWidget* owner)
    : QObject(owner)
    , m_owner(owner)
{
}

bool CommonDialog::ShowOpen()
{
    m_refusedName.clear();
    m_refusedWhy.clear();
    // The system's dialog starts in the kept file's folder, with its name in the name box. Qt's native dialogs
    // take only the name of a selected path and stay in the folder they start in, so that folder is given.
    const QFileInfo kept(m_fileName);
    const bool keptFolderIsThere = !m_fileName.isEmpty() && kept.absoluteDir().exists();
    // Destroyed, Qt's dialog saves its folders, sidebar and view in the user's "QtProject" settings, whatever
    // its options: Qt can move where all settings go (QSettings::setPath), but not keep it from writing.
    QFileDialog dialog(m_owner, m_dialogTitle, keptFolderIsThere ? kept.absolutePath() : m_initDir);
    dialog.setObjectName(QStringLiteral("openFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode((m_flags & FileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt's dialogs have no read-only box, so HideReadOnly needs nothing. The list shows the
    // descriptions alone, as the system's dialog does.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
    // Qt's bridge to the GTK dialog cuts each description at its first parenthesis ("GCM (*.GCM)"
    // would read "GCM") and matches case-sensitively; Qt's own dialog shows the descriptions whole
    // and matches without regard to case, as the Windows dialog does.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
#endif
    if (m_flags & FileMustExist)
        new OpenTypedNames(dialog);
    new TypedParentsAsTyped(dialog);
    const QStringList filters = QtNameFilters(m_filter);
    dialog.setNameFilters(filters);
    // The system's dialog keeps the filter index from one opening to the next, so the siblings of the
    // last image are listed again.
    const int filterIndex = m_filterIndex > 0 ? m_filterIndex : FilterIndexFor(m_filter, m_fileTitle);
    if (filterIndex > 0 && filterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(filterIndex - 1));
    // Not in InitDir, where a file of the same name would be taken for the kept one. With Qt's separators,
    // by which Qt's own dialog tells the name of a file that is gone from its folder.
    if (keptFolderIsThere)
        dialog.selectFile(kept.absoluteFilePath());

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return !m_cancelError;
    // Qt's dialog gives names decoded, where bytes that are not UTF-8 have become U+FFFD.
    const QString chosen = dialog.selectedFiles().constFirst();
    if (!PathIsExactOnDisc(chosen)) {
        m_refusedName = chosen;
        return false;
    }
    // Qt's dialog gives a pasted ".." as it stands, and the system may find another file by it than the text says.
    const OpenedPath opened = PathAsOpened(chosen);
    if (!opened.whyNone.isEmpty() || !opened.path.exact) {
        m_refusedName = chosen;
        m_refusedWhy = opened.whyNone;
        return false;
    }
    takeAccepted(opened.path.text, IdentityOf(opened.path.text));
    m_filterIndex = FilterIndexOfShown(m_filter, dialog.selectedNameFilter());
    return true;
}

bool CommonDialog::Accept(const QString& path)
{
    return Accept(PathAsOpened(path));
}

bool CommonDialog::Accept(const OpenedPath& opened, const std::optional<platform::FileIdentity>& identity)
{
    if (!opened.whyNone.isEmpty() || !opened.path.exact)
        return false;
    takeAccepted(opened.path.text, identity ? identity : IdentityOf(opened.path.text));
    // Chosen anew at the next opening: the filter that lists this file.
    m_filterIndex = 0;
    return true;
}

void CommonDialog::takeAccepted(const QString& absolutePath, const std::optional<platform::FileIdentity>& identity)
{
    m_fileName = QDir::toNativeSeparators(absolutePath);
    m_fileTitle = QFileInfo(absolutePath).fileName();
    m_fileIdentity = identity;
}

} // namespace platform
