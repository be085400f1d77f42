#include "dialog_driver.h"
#include "platform_facts.h"
#include "platform/ui/common_dialog.h"
#include "platform/files/native_name.h"
#include "platform/program_directory.h"
#include "shell/desktop_handover.h"
#include "shell/main_window.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QFileSystemModel>
#include <QLabel>
#include <QAbstractProxyModel>
#include <QLineEdit>
#include <QListView>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

bool MakeFile(const QString& path, qint64 size = 0)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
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
QStringList ListedFiles(QFileDialog* dialog, const QString& path, const FolderReads& reads)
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
bool ReadyForAName(QFileDialog* dialog, const FolderReads& reads)
{
    if (!QTest::qWaitForWindowActive(dialog)
        || !QTest::qWaitFor([&] { return reads.hasRead(dialog, dialog->directory().absolutePath()); }))
        return false;
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    name->setFocus();
    return name->hasFocus();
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

#ifdef Q_OS_UNIX
// A file or folder named by its bytes, which QString may not hold.
bool MakeNamedFile(const QByteArray& path, qint64 size)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const bool made = fd >= 0 && ::ftruncate(fd, off_t(size)) == 0;
    if (fd >= 0)
        ::close(fd);
    return made;
}

bool MakeNamedFolder(const QByteArray& path)
{
    return ::mkdir(path.constData(), 0700) == 0;
}
#endif

} // namespace

class tst_OpenImageCommand : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void eachOpeningSetsTheDialog();
    void filtersMatchWithoutRegardToCase_data();
    void filtersMatchWithoutRegardToCase();
    void acceptedFileShowsNameAndSize_data();
    void acceptedFileShowsNameAndSize();
    void cancelAfterAChoiceKeepsIt();
    void nextOpeningKeepsTheChosenFilter();
    void typedPathIsTakenWhateverTheFilter_data();
    void typedPathIsTakenWhateverTheFilter();
    void keptFileThatIsGone_data();
    void keptFileThatIsGone();
    void imageFromTheDesktop_data();
    void imageFromTheDesktop();
    void imageFromTheDesktopIsListedAtTheNextOpening();
    void drop_data();
    void drop();
#ifdef Q_OS_UNIX
    void nameThatIsNotText_data();
    void nameThatIsNotText();
#endif

private:
    QString openAndAccept(const QString& path);
    QString openFromDesktop(const QString& path);

    QTemporaryDir* m_dir = nullptr;
    FolderReads* m_reads = nullptr;
    frmMain* m_window = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_size = nullptr;
    platform::CommonDialog* m_dialog = nullptr;
};

void tst_OpenImageCommand::init()
{
    m_dir = new QTemporaryDir;
    m_reads = new FolderReads;
    m_window = new frmMain;
    m_window->show();
    m_name = m_window->findChild<QLabel*>("lblName");
    m_size = m_window->findChild<QLabel*>("lblSize");
    m_dialog = m_window->findChild<platform::CommonDialog*>("CommonDialog1");
    QVERIFY(m_name && m_size && m_dialog);
}

void tst_OpenImageCommand::cleanup()
{
    delete m_window;
    delete m_reads;
    delete m_dir;
}

QString tst_OpenImageCommand::openAndAccept(const QString& path)
{
    WhenModalOpens<QFileDialog>([this, path](QFileDialog* dialog) {
        if (!ReadyForAName(dialog, *m_reads)) {
            dialog->reject();
            return;
        }
        auto* fileName = dialog->findChild<QLineEdit*>("fileNameEdit");
        fileName->setText(path);
        QTest::keyClick(fileName, Qt::Key_Return);
    });
    m_window->findChild<QAction*>("mnuOpen")->trigger();
    return m_dialog->FileName();
}

void tst_OpenImageCommand::eachOpeningSetsTheDialog()
{
    QString title, folder;
    QStringList filters;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        folder = QDir::toNativeSeparators(dialog->directory().absolutePath());
        mode = dialog->fileMode();
        auto* combo = dialog->findChild<QComboBox*>("fileTypeCombo");
        for (int i = 0; combo && i < combo->count(); ++i)
            filters << combo->itemText(i);
        dialog->reject();
    });
    m_window->findChild<QAction*>("mnuOpen")->trigger();

    QCOMPARE(title, QStringLiteral("Datei öffnen"));
    QCOMPARE(folder, std::get<QString>(platform::ProgramDirectory()));
    QCOMPARE(mode, QFileDialog::ExistingFile);
    QCOMPARE(filters, (QStringList {"GCM (*.GCM)", "GCiSO (*.iSO)"}));
    // A cancel at the first opening leaves everything empty.
    QCOMPARE(m_name->text(), QString());
    QCOMPARE(m_size->text(), QString());
    QCOMPARE(m_dialog->FileName(), QString());
}

void tst_OpenImageCommand::filtersMatchWithoutRegardToCase_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("GCM") << 0 << QStringList {"LOUD.GCM", "disc.gcm", "mixed.GcM"};
    QTest::newRow("GCiSO, with or without a dot") << 1 << QStringList {"LOUD.ISO", "disc.iso", "disciso"};
}

void tst_OpenImageCommand::filtersMatchWithoutRegardToCase()
{
    QFETCH(int, filter);
    QFETCH(QStringList, listed);
    // Names that differ in more than case, so that they are distinct files on Windows too.
    const QStringList files {"disc.gcm", "LOUD.GCM", "mixed.GcM", "disc.iso", "LOUD.ISO", "disciso", "notes.txt", "disc.gcm.bak"};
    for (const QString& name : files)
        QVERIFY(MakeFile(m_dir->filePath(name)));
    QStringList shown;
    WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
        dialog->selectNameFilter(dialog->nameFilters().at(filter));
        shown = ListedFiles(dialog, m_dir->path(), *m_reads);
        dialog->reject();
    });
    m_window->findChild<QAction*>("mnuOpen")->trigger();
    QCOMPARE(shown, listed);
}

void tst_OpenImageCommand::acceptedFileShowsNameAndSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("sizeText");
    QTest::newRow("empty file") << "empty.gcm" << qint64(0) << "0 bytes";
    QTest::newRow("3 GiB, sparse") << "big.iso" << qint64(3221225472LL) << "3221225472 bytes";
    QTest::newRow("5 GiB, sparse") << "huge.iso" << qint64(5368709120LL) << "5368709120 bytes";
    QTest::newRow("ampersands and entities in the name") << "a & b &amp; &lt;x&gt;.gcm" << qint64(12) << "12 bytes";
#ifndef Q_OS_WIN
    QTest::newRow("markup in the name (POSIX allows < and >)") << "a & b &amp; <b>x.gcm" << qint64(12) << "12 bytes";
#endif
    QTest::newRow("hidden file") << "" << qint64(12) << "-1 bytes";
}

void tst_OpenImageCommand::acceptedFileShowsNameAndSize()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(QString, sizeText);
    QString path = m_dir->filePath(name);
    if (name.isEmpty()) {
        path = facts::MakeHiddenFile(m_dir->path(), "hidden.gcm", size);
        name = QFileInfo(path).fileName();
    }
    QVERIFY(QFile::exists(path) || MakeFile(path, size));
    QCOMPARE(openAndAccept(path), QDir::toNativeSeparators(path));
    QCOMPARE(m_name->text(), name);
    QCOMPARE(m_size->text(), sizeText);
    QCOMPARE(m_name->textFormat(), Qt::PlainText);
}

void tst_OpenImageCommand::cancelAfterAChoiceKeepsIt()
{
    const QString first = m_dir->filePath("first.gcm");
    QVERIFY(MakeFile(first, 5));
    openAndAccept(first);

    QStringList preselected;
    WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
        preselected = dialog->selectedFiles();
        dialog->reject();
    });
    m_window->findChild<QAction*>("mnuOpen")->trigger();

    QCOMPARE(preselected, QStringList {first});
    QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(first));
    QCOMPARE(m_name->text(), QStringLiteral("first.gcm"));
    QCOMPARE(m_size->text(), QStringLiteral("5 bytes"));
}

void tst_OpenImageCommand::nextOpeningKeepsTheChosenFilter()
{
    const QString first = m_dir->filePath("first.iso");
    const QString second = m_dir->filePath("second.iso");
    QVERIFY(MakeFile(first, 1) && MakeFile(second, 2) && MakeFile(m_dir->filePath("other.gcm")));

    WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
        dialog->selectNameFilter(dialog->nameFilters().at(1));
        auto* fileName = dialog->findChild<QLineEdit*>("fileNameEdit");
        fileName->setText(first);
        QTest::keyClick(fileName, Qt::Key_Return);
    });
    m_window->findChild<QAction*>("mnuOpen")->trigger();
    QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(first));
    QCOMPARE(m_dialog->FilterIndex(), 2);

    QString filter;
    QStringList listed;
    bool openEnabled = false;
    WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
        filter = dialog->findChild<QComboBox*>("fileTypeCombo")->currentText();
        listed = ListedFiles(dialog, m_dir->path(), *m_reads);
        // A click on the sibling in the list, then on Open.
        auto* list = dialog->findChild<QListView*>("listView");
        auto* model = dialog->findChild<QFileSystemModel*>();
        const QModelIndex sibling = qobject_cast<QAbstractProxyModel*>(list->model())
            ? qobject_cast<QAbstractProxyModel*>(list->model())->mapFromSource(model->index(second))
            : model->index(second);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(sibling).center());
        QPushButton* open = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
        openEnabled = open->isEnabled();
        QTest::mouseClick(open, Qt::LeftButton);
        if (dialog->isVisible())
            dialog->reject();
    });
    m_window->findChild<QAction*>("mnuOpen")->trigger();

    QCOMPARE(filter, QStringLiteral("GCiSO (*.iSO)"));
    QCOMPARE(listed, (QStringList {"first.iso", "second.iso"}));
    QVERIFY(openEnabled);
    QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(second));
    QCOMPARE(m_name->text(), QStringLiteral("second.iso"));
    QCOMPARE(m_size->text(), QStringLiteral("2 bytes"));
}

void tst_OpenImageCommand::typedPathIsTakenWhateverTheFilter_data()
{
    // typed: a name in the test's folder, given in full or as it stands; taken: the file the dialog gives,
    // or none when it refuses with its warning and stays open.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("inFull");
    QTest::addColumn<bool>("byKeys");
    QTest::addColumn<QString>("taken");
    QTest::newRow("full path of a file the filter hides, pasted") << "disc.iso" << true << false << "disc.iso";
    QTest::newRow("full path of a file the filter hides, typed") << "disc.iso" << true << true << "disc.iso";
    QTest::newRow("name in the shown folder that the filter hides") << "disc.iso" << false << true << "disc.iso";
    QTest::newRow("full path in another folder, hidden by the filter")
        << "other/elsewhere.iso" << true << false << "other/elsewhere.iso";
    QTest::newRow("full path of a file the filter lists") << "second.gcm" << true << false << "second.gcm";
    QTest::newRow("missing file: the dialog's warning") << "missing.iso" << true << false << QString();
    QTest::newRow("missing name in the shown folder: the dialog's warning") << "missing.iso" << false << true << QString();
}

void tst_OpenImageCommand::typedPathIsTakenWhateverTheFilter()
{
    QFETCH(QString, typed);
    QFETCH(bool, inFull);
    QFETCH(bool, byKeys);
    QFETCH(QString, taken);
    const QString first = m_dir->filePath("first.gcm");
    QVERIFY(QDir(m_dir->path()).mkdir("other"));
    for (const char* name : {"first.gcm", "second.gcm", "disc.iso", "other/elsewhere.iso"})
        QVERIFY(MakeFile(m_dir->filePath(name), 6));
    // The first image is chosen by its typed path, under the first filter.
    QCOMPARE(openAndAccept(first), QDir::toNativeSeparators(first));

    const QString text = inFull ? QDir::toNativeSeparators(m_dir->filePath(typed)) : typed;
    QString filter;
    QStringList listed;
    bool ready = false;
    bool stayedOpen = false;
    const Reports reports;
    WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
        filter = dialog->findChild<QComboBox*>("fileTypeCombo")->currentText();
        listed = ListedFiles(dialog, m_dir->path(), *m_reads);
        ready = ReadyForAName(dialog, *m_reads);
        if (!ready) {
            dialog->reject();
            return;
        }
        auto* fileName = dialog->findChild<QLineEdit*>("fileNameEdit");
        fileName->selectAll();
        if (byKeys) {
            QTest::keyClicks(fileName, text);
        } else {
            QApplication::clipboard()->setText(text);
            QTest::keyClick(fileName, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(fileName->text(), text);
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open), Qt::LeftButton);
        stayedOpen = dialog->isVisible();
        if (stayedOpen)
            dialog->reject();
    });
    m_window->findChild<QAction*>("mnuOpen")->trigger();

    QVERIFY(ready);
    QCOMPARE(filter, QStringLiteral("GCM (*.GCM)"));
    QCOMPARE(listed, (QStringList {"first.gcm", "second.gcm"}));
    if (!taken.isEmpty()) {
        QCOMPARE(reports.said, QStringList());
        QVERIFY(!stayedOpen);
        QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(m_dir->filePath(taken)));
        QCOMPARE(m_name->text(), QFileInfo(taken).fileName());
        QCOMPARE(m_size->text(), QStringLiteral("6 bytes"));
    } else {
        QVERIFY(stayedOpen);
        QCOMPARE(reports.said.size(), 1);
        QVERIFY2(reports.said.first().contains(typed), qPrintable(reports.said.first()));
        QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(first));
        QCOMPARE(m_name->text(), QStringLiteral("first.gcm"));
    }
}

void tst_OpenImageCommand::keptFileThatIsGone_data()
{
    QTest::addColumn<bool>("folderGoneToo");
    QTest::newRow("file removed: its folder") << false;
    QTest::newRow("folder removed: InitDir") << true;
}

void tst_OpenImageCommand::keptFileThatIsGone()
{
    QFETCH(bool, folderGoneToo);
    QDir(m_dir->path()).mkdir("images");
    const QString folder = m_dir->filePath("images");
    const QString image = folder + "/gone.gcm";
    QVERIFY(MakeFile(image, 3));
    openAndAccept(image);
    QVERIFY(folderGoneToo ? QDir(folder).removeRecursively() : QFile::remove(image));

    bool opened = false;
    QString shownFolder;
    WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
        opened = true;
        shownFolder = QDir::toNativeSeparators(dialog->directory().absolutePath());
        dialog->reject();
    });
    m_window->findChild<QAction*>("mnuOpen")->trigger();

    QVERIFY(opened);
    QCOMPARE(shownFolder, folderGoneToo ? std::get<QString>(platform::ProgramDirectory()) : QDir::toNativeSeparators(folder));
    QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(image));
    QCOMPARE(m_size->text(), QStringLiteral("3 bytes"));
}

QString tst_OpenImageCommand::openFromDesktop(const QString& path)
{
    const Reports reports;
    m_window->openImageFromDesktop({path, true});
    return reports.said.join(u'\n');
}

void tst_OpenImageCommand::imageFromTheDesktop_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("taken");
    QTest::newRow("image") << "disc.iso" << "file" << true;
    QTest::newRow("any other file, as the dialog takes it") << "notes.txt" << "file" << true;
    QTest::newRow("missing") << "missing.gcm" << "" << false;
    QTest::newRow("folder") << "folder.gcm" << "folder" << false;
#ifdef Q_OS_UNIX
    QTest::newRow("FIFO") << "pipe.iso" << "fifo" << false;
#endif
}

void tst_OpenImageCommand::imageFromTheDesktop()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, taken);
    const QString path = m_dir->filePath(name);
    if (kind == "file")
        QVERIFY(MakeFile(path, 7));
    else if (kind == "folder")
        QVERIFY(QDir(m_dir->path()).mkdir(name));
#ifdef Q_OS_UNIX
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif

    const QString reported = openFromDesktop(path);
    if (taken) {
        QCOMPARE(reported, QString());
        QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(path));
        QCOMPARE(m_dialog->FileTitle(), name);
        QCOMPARE(m_name->text(), name);
        QCOMPARE(m_size->text(), QStringLiteral("7 bytes"));
    } else {
        QVERIFY2(reported.contains(QDir::toNativeSeparators(path)), qPrintable(reported));
        QCOMPARE(m_dialog->FileName(), QString());
        QCOMPARE(m_name->text(), QString());
        QCOMPARE(m_size->text(), QString());
    }
}

void tst_OpenImageCommand::imageFromTheDesktopIsListedAtTheNextOpening()
{
    const QString image = m_dir->filePath("desktop.iso");
    QVERIFY(MakeFile(image, 1));
    // A relative path is taken from the working folder, as a shell passes it.
    const QString before = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
    const QString reported = openFromDesktop(QStringLiteral("desktop.iso"));
    QDir::setCurrent(before);
    QCOMPARE(reported, QString());
    QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(image));

    QString filter;
    QStringList preselected;
    WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
        filter = dialog->findChild<QComboBox*>("fileTypeCombo")->currentText();
        preselected = dialog->selectedFiles();
        dialog->reject();
    });
    m_window->findChild<QAction*>("mnuOpen")->trigger();
    QCOMPARE(filter, QStringLiteral("GCiSO (*.iSO)"));
    QCOMPARE(preselected, QStringList {image});
}

void tst_OpenImageCommand::drop_data()
{
    // Names are files in the test's folder; addresses stay as they are.
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("asText");
    QTest::addColumn<QString>("taken");
    const QString web = QStringLiteral("https://example.org/disc.iso");
    QTest::newRow("one file") << QStringList {"second.iso"} << false << "second.iso";
    QTest::newRow("several files: the first") << QStringList {"first.gcm", "second.iso"} << false << "first.gcm";
    QTest::newRow("a web address") << QStringList {web} << false << QString();
    QTest::newRow("a web address first") << QStringList {web, "first.gcm"} << false << QString();
    QTest::newRow("a path as text") << QStringList {"first.gcm"} << true << QString();
}

void tst_OpenImageCommand::drop()
{
    QFETCH(QStringList, items);
    QFETCH(bool, asText);
    QFETCH(QString, taken);
    QVERIFY(MakeFile(m_dir->filePath("first.gcm"), 4) && MakeFile(m_dir->filePath("second.iso"), 5));
    QList<QUrl> urls;
    for (const QString& item : items)
        urls << (item.contains(u':') ? QUrl(item) : QUrl::fromLocalFile(m_dir->filePath(item)));
    QMimeData data;
    if (asText)
        data.setText(m_dir->filePath(items.first()));
    else
        data.setUrls(urls);

    const QPoint where = m_window->rect().center();
    QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window, &enter);
    QCOMPARE(enter.isAccepted(), !taken.isEmpty());
    QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window, &drop);
    QCOMPARE(drop.isAccepted(), !taken.isEmpty());
    if (taken.isEmpty()) {
        // A drop that was taken shows its name once the event loop has run the open.
        QVERIFY(!QTest::qWaitFor([&] { return !m_name->text().isEmpty(); }, 1000));
        QCOMPARE(m_name->text(), QString());
        QCOMPARE(m_dialog->FileName(), QString());
        return;
    }
    QTRY_COMPARE(m_name->text(), taken);
    QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(m_dir->filePath(taken)));
    QCOMPARE(m_size->text(), QString::number(taken == "first.gcm" ? 4 : 5) + " bytes");
}

#ifdef Q_OS_UNIX
void tst_OpenImageCommand::nameThatIsNotText_data()
{
    // The chosen name in the test's folder, as bytes; beside it lie names whose bytes are not UTF-8
    // (0xE9, and a folder 0xFF) where the row says so, and always the names they decode to: a file and
    // a folder named with U+FFFD itself, smaller, where a decoded name would lead.
    QTest::addColumn<QString>("route");
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<bool>("undecodableBeside");
    QTest::addColumn<bool>("taken");
    const QByteArray e9 = "\xE9.iso";
    const QByteArray inFolderFF = "\xFF/disc.iso";
    const QByteArray replacement = "\xEF\xBF\xBD.iso";
    QTest::newRow("command line, byte 0xE9 (POSIX)") << "command line" << e9 << true << false;
    QTest::newRow("command line, byte 0xFF in its folder's name (POSIX)") << "command line" << inFolderFF << true << false;
    QTest::newRow("drop, byte 0xE9 (POSIX)") << "drop" << e9 << true << false;
    QTest::newRow("drop, byte 0xFF in its folder's name (POSIX)") << "drop" << inFolderFF << true << false;
    QTest::newRow("dialog, U+FFFD beside byte 0xE9: which one is meant (POSIX)") << "dialog" << replacement << true << false;
    QTest::newRow("command line, a true U+FFFD name beside byte 0xE9 (POSIX)") << "command line" << replacement << true << true;
    QTest::newRow("command line, a true U+FFFD name (POSIX)") << "command line" << replacement << false << true;
    QTest::newRow("drop, a true U+FFFD name (POSIX)") << "drop" << replacement << false << true;
    QTest::newRow("dialog, a true U+FFFD name (POSIX)") << "dialog" << replacement << false << true;
}

void tst_OpenImageCommand::nameThatIsNotText()
{
    QFETCH(QString, route);
    QFETCH(QByteArray, chosen);
    QFETCH(bool, undecodableBeside);
    QFETCH(bool, taken);
    const QByteArray dir = QFile::encodeName(m_dir->path()) + '/';
    QVERIFY(MakeNamedFile(dir + "\xEF\xBF\xBD.iso", 3));
    QVERIFY(MakeNamedFolder(dir + "\xEF\xBF\xBD") && MakeNamedFile(dir + "\xEF\xBF\xBD/disc.iso", 3));
    // QTemporaryDir cannot remove what QDir does not list.
    const auto removeUndecodable = qScopeGuard([&] {
        ::unlink((dir + "\xE9.iso").constData());
        ::unlink((dir + "\xFF/disc.iso").constData());
        ::rmdir((dir + "\xFF").constData());
    });
    if (undecodableBeside) {
        QVERIFY(MakeNamedFile(dir + "\xE9.iso", 9));
        QVERIFY(MakeNamedFolder(dir + "\xFF") && MakeNamedFile(dir + "\xFF/disc.iso", 9));
    }
    // What was chosen before stays when the name is refused.
    const QString first = m_dir->filePath("first.gcm");
    QVERIFY(MakeFile(first, 5));
    QCOMPARE(openFromDesktop(first), QString());

    QByteArray path = dir + chosen;
    Reports reports;
    if (route == "command line") {
        // As main() hands over argv once QApplication has taken its own options.
        char program[] = "velmor-gui";
        char* argv[] = {program, path.data(), nullptr};
        m_window->openImageFromDesktop(ReadCommandLine(platform::ArgumentNames(2, argv)).image);
    } else if (route == "drop") {
        // As a file manager offers it: the name's own bytes, percent-encoded.
        QMimeData data;
        data.setData("text/uri-list", "file://" + path.toPercentEncoding("/") + "\r\n");
        const QPoint where = m_window->rect().center();
        QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_window, &enter);
        QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_window, &drop);
        QVERIFY(drop.isAccepted());
        QTRY_VERIFY(!reports.said.isEmpty() || m_dialog->FileName() != QDir::toNativeSeparators(first));
    } else {
        openAndAccept(QFile::decodeName(path));
    }

    if (taken) {
        QCOMPARE(reports.said, QStringList());
        QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(QFile::decodeName(path)));
        QCOMPARE(m_name->text(), QFile::decodeName(chosen));
        QCOMPARE(m_size->text(), QStringLiteral("3 bytes"));
    } else {
        QTRY_COMPARE(reports.said.size(), 1);
        QVERIFY2(reports.said.first().contains(QDir::toNativeSeparators(QFile::decodeName(path))), qPrintable(reports.said.first()));
        QVERIFY2(reports.said.first().contains(QLatin1String("not UTF-8")), qPrintable(reports.said.first()));
        QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(first));
        QCOMPARE(m_name->text(), QStringLiteral("first.gcm"));
        QCOMPARE(m_size->text(), QStringLiteral("5 bytes"));
    }
}
#endif

QTEST_MAIN(tst_OpenImageCommand)
#include "tst_open_image_command.moc"
