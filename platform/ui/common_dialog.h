#pragma once

#include "platform/files/file_identity.h"
#include "platform/files/native_name.h"

#include <QObject>
#include <QString>

#include <optional>

class QWidget;

namespace platform {

// Flags of the open-file dialog, with the values the system's dialog gives them (its OFN_ names).
enum DialogFlag : int {
    HideReadOnly = 0x4,
    FileMustExist = 0x1000,
};

// The open-file dialog object: the settings of the next opening, and the last accepted file.
class CommonDialog : public QObject {
    Q_OBJECT
public:
    explicit CommonDialog(QWidget* owner);

    void setCancelError(bool cancelError) { m_cancelError = cancelError; }
    void setDialogTitle(const QString& title) { m_dialogTitle = title; }
    void setInitDir(const QString& directory) { m_initDir = directory; }
    void setFlags(int flags) { m_flags = flags; }
    void setFilter(const QString& filterText) { m_filter = filterText; }

    // Shows the dialog modally to its owner, with the filter last chosen preselected: in the folder of
    // the last accepted file, with that file's name in the name box, while that folder is there, and
    // otherwise in InitDir (where Qt chooses when that is empty) with no name. False when the user
    // cancelled and CancelError is set, and when the chosen path is refused (RefusedName); neither
    // changes FileName, FileTitle, FilterIndex nor FileIdentity.
    bool ShowOpen();

    // The path chosen at the last opening when it was refused, because it may not name the file the
    // user saw (a POSIX name that is not UTF-8, its own or the one the system reaches it by) or because
    // the system cannot open it by its full path (RefusedWhy); empty otherwise.
    QString RefusedName() const { return m_refusedName; }
    // Why RefusedName was refused, in the program's words, when it was not for a name that is not UTF-8.
    QString RefusedWhy() const { return m_refusedWhy; }

    // Takes path (absolute, or relative to the working folder) as the accepted file, as if the user
    // had accepted it in the dialog, by the full path that the system opens it by (PathAsOpened). False,
    // changing nothing, when there is no such path or it is not exact text. The next opening preselects
    // the filter that lists it.
    bool Accept(const QString& path);
    // The same for a path as PathAsOpened gave it, which is not resolved again, and of the identity that a
    // look at it has just found (else it is looked at).
    bool Accept(const OpenedPath& opened, const std::optional<platform::FileIdentity>& identity = std::nullopt);

    // The full path of the last accepted file, with native separators; empty until one is accepted.
    QString FileName() const { return m_fileName; }
    // Its name without its folder.
    QString FileTitle() const { return m_fileTitle; }
    // What the file at FileName was when it was accepted; empty until one is accepted, and when no file was there.
    std::optional<platform::FileIdentity> FileIdentity() const { return m_fileIdentity; }
    // The filter chosen at the last acceptance, counted from 1; 0 until one is chosen.
    int FilterIndex() const { return m_filterIndex; }

private:
    void takeAccepted(const QString& absolutePath, const std::optional<platform::FileIdentity>& identity);

    QWidget* m_owner;
    bool m_cancelError = false;
    QString m_dialogTitle;
    QString m_initDir;
    int m_flags = 0;
    QString m_filter;
    QString m_fileName;
    QString m_fileTitle;
    std::optional<platform::FileIdentity> m_fileIdentity;
    int m_filterIndex = 0;
    QString m_refusedName;
    QString m_refusedWhy;
};

} // namespace platform
