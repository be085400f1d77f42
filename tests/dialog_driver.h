#pragma once

// Drives the program's dialogs and message boxes as a user at the screen would.

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHash>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

// Runs action on the next modal dialog of type Dialog that opens, as a user at the screen would.
template <typename Dialog>
void WhenModalOpens(std::function<void(Dialog*)> action)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            action(dialog);
        }
    });
    poll->start(10);
}

// The folders that each file dialog has read. Qt's dialog reads a folder in a thread of its own and tells
// once, when done; this listens from the dialog's showing on, before that news can have come.
class FolderReads : public QObject {
public:
    FolderReads() { QCoreApplication::instance()->installEventFilter(this); }

    bool hasRead(QFileDialog* dialog, const QString& path) const
    {
        const QStringList read = m_read.value(dialog);
        return std::any_of(read.cbegin(), read.cend(), [&](const QString& folder) { return QFileInfo(folder) == QFileInfo(path); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QFileDialog*>(watched);
        if (!dialog || event->type() != QEvent::Show || m_read.contains(dialog))
            return false;
        m_read[dialog];
        // A dialog of the next opening may be made at the same address.
        connect(dialog, &QObject::destroyed, this, [this, dialog] { m_read.remove(dialog); });
        connect(dialog->findChild<QFileSystemModel*>(), &QFileSystemModel::directoryLoaded, this,
                [this, dialog](const QString& folder) { m_read[dialog] << folder; });
        return false;
    }

private:
    QHash<QFileDialog*, QStringList> m_read;
};

// The names the dialog's list shows as choosable once it has gone to the folder and read it.
inline QStringList ListedFiles(QFileDialog* dialog, const QString& path, const FolderReads& reads)
{
    if (dialog->directory() != QDir(path))
        dialog->setDirectory(path);
    if (!QTest::qWaitFor([&] { return reads.hasRead(dialog, path); }))
        return {QStringLiteral("the folder was not read")};
    auto* model = dialog->findChild<QFileSystemModel*>();
    const QModelIndex folder = model->index(path);
    QStringList names;
    for (int row = 0; row < model->rowCount(folder); ++row) {
        const QModelIndex index = model->index(row, 0, folder);
        if (!model->isDir(index) && (model->flags(index) & Qt::ItemIsEnabled))
            names << model->fileName(index);
    }
    names.sort();
    return names;
}

// Makes the dialog as a user finds it to type a name: in front, its folder read, the keyboard in its name
// box. Until then Qt writes the list's choice into the box, and a choice in the list goes before a typed name.
inline bool ReadyForAName(QFileDialog* dialog, const FolderReads& reads)
{
    if (!QTest::qWaitForWindowActive(dialog)
        || !QTest::qWaitFor([&] { return reads.hasRead(dialog, dialog->directory().absolutePath()); }))
        return false;
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    name->setFocus();
    return name->hasFocus();
}

// Types path into the dialog's name box and presses Enter, once the dialog is ready for a name; cancels
// the dialog when it never is.
inline void AcceptTyped(QFileDialog* dialog, const QString& path, const FolderReads& reads)
{
    if (!ReadyForAName(dialog, reads)) {
        dialog->reject();
        return;
    }
    auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    fileName->setText(path);
    QTest::keyClick(fileName, Qt::Key_Return);
}

// Closes each message box that opens while it lives, and keeps what the boxes said.
class Reports {
public:
    Reports()
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                said << box->text() + u'\n' + box->informativeText();
                box->close();
            }
        });
        m_poll.start(10);
    }

    QStringList said;

private:
    QTimer m_poll;
};
