/*
 * Drives an open-file dialog through Qt's own widgets and checks what each opening shows, what it
 * returns and what is carried over to the next one. Every test starts from a fresh temporary
 * folder and a fresh dialog object that init builds and cleanup takes down. A test first arms a
 * callback with WhenModalOpens and then calls ShowOpen, which runs the callback while the dialog
 * is up. The callback copies what it sees into local variables and closes the dialog, and the
 * checks follow once ShowOpen has returned. Paths can also come in through Accept, with no dialog,
 * and must leave the same kind of state behind.
 */
#include "platform/ui/common_dialog.h"

#include "dialog_driver.h"
#include "file_fixtures.h"
#include "platform/files/file_identity.h"

#include <QAbstractProxyModel>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QListView>
#include <QPushButton>
#include <QtTest>

namespace {

// A filter text as a caller gives it: each description shows a pattern, and the second one matches by
// another pattern than it shows.
const QString ImageFilter = QStringLiteral("GCM (*.GCM)|*.GCM|GCiSO (*.iSO)|*iSO");

} // namespace

// The open-file dialog on its own: what each opening shows, what it gives, and what it keeps for the next.
class tst_CommonDialog : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before and cleanup after each data row, not just each test function, so no
    // row sees a file or a choice left by another.
    void init();
    void cleanup();
    void openingShowsTheSettings_data();
    void openingShowsTheSettings();
    void cancel_data();
    void cancel();
    void filtersMatchWithoutRegardToCase_data();
    void filtersMatchWithoutRegardToCase();
    void cancelAfterAChoiceKeepsIt();
    void nextOpeningKeepsTheChosenFilter();
    void typedPathIsTakenWhateverTheFilter_data();
    void typedPathIsTakenWhateverTheFilter();
    void nextOpeningsOfferTheLastImage_data();
    void nextOpeningsOfferTheLastImage();
    void keptFileThatIsGone_data();
    void keptFileThatIsGone();
    void acceptedPathIsListedAtTheNextOpening();
    void acceptedAsTheSystemOpensIt_data();
    void acceptedAsTheSystemOpensIt();
    void acceptRefuses_data();
    void acceptRefuses();
#ifdef Q_OS_UNIX
    void chosenNameThatIsNotText_data();
    void chosenNameThatIsNotText();
#endif

private:
    // Chooses path as a user would, by typing it into the dialog, and returns what ShowOpen
    // returns.
    bool openAndAccept(const QString& path);

    // These four are pointers so that init can build a new set for each row; cleanup deletes the
    // folder last.
    QTemporaryDir* m_dir = nullptr;
    // Handed to the helpers that list files or wait for the name box, so it has to exist before a
    // dialog opens.
    FolderReads* m_reads = nullptr;
    QWidget* m_owner = nullptr;
    platform::CommonDialog* m_dialog = nullptr;
};

void tst_CommonDialog::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_reads = new FolderReads;
    m_owner = new QWidget;
    m_owner->show();
    m_dialog = new platform::CommonDialog(m_owner);
    // With CancelError set, ShowOpen returns false on a cancel. The tests rely on this to tell a
    // cancelled opening from an accepted one; cancel_data covers the other setting.
    m_dialog->setCancelError(true);
    m_dialog->setFlags(platform::FileMustExist | platform::HideReadOnly);
    m_dialog->setFilter(ImageFilter);
    // The dialog starts in the test's own folder, so the lists hold just the files that a test
    // makes.
    m_dialog->setInitDir(m_dir->path());
}

void tst_CommonDialog::cleanup()
{
    delete m_owner;
    delete m_reads;
    // Deleting the QTemporaryDir removes the folder with its contents, so it comes after the
    // widgets.
    delete m_dir;
}

bool tst_CommonDialog::openAndAccept(const QString& path)
{
    // Armed before ShowOpen, because ShowOpen does not return until the dialog is closed; a
    // callback set afterwards would come too late.
    WhenModalOpens<QFileDialog>([this, path](QFileDialog* dialog) { AcceptTyped(dialog, path, *m_reads); });
    return m_dialog->ShowOpen();
}

void tst_CommonDialog::openingShowsTheSettings_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QFileDialog::FileMode>("mode");
    QTest::newRow("FileMustExist: an existing file") << int(platform::FileMustExist | platform::HideReadOnly)
                                                     << QFileDialog::ExistingFile;
    // Without FileMustExist the dialog also takes a name that no file has, which Qt calls AnyFile.
    QTest::newRow("no flags: any name") << 0 << QFileDialog::AnyFile;
}

void tst_CommonDialog::openingShowsTheSettings()
{
    QFETCH(int, flags);
    QFETCH(QFileDialog::FileMode, mode);
    QVERIFY(QDir(m_dir->path()).mkdir("start"));
    const QString start = QDir::toNativeSeparators(m_dir->filePath("start"));
    m_dialog->setDialogTitle(QStringLiteral("Datei öffnen"));
    m_dialog->setInitDir(start);
    // Replaces the flags that init set, so the row with 0 really runs with none.
    m_dialog->setFlags(flags);

    QString title, folder;
    QStringList filters;
    // Neither row expects Directory, so a callback that never ran cannot pass the comparison of
    // the modes.
    QFileDialog::FileMode shownMode = QFileDialog::Directory;
    WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        folder = QDir::toNativeSeparators(dialog->directory().absolutePath());
        shownMode = dialog->fileMode();
        // fileTypeCombo is an object name inside Qt's own dialog widget; a native system dialog
        // has no such child. If it is not found, filters stays empty and the comparison below
        // fails instead of the test crashing.
        auto* combo = dialog->findChild<QComboBox*>("fileTypeCombo");
        for (int i = 0; combo && i < combo->count(); ++i)
            filters << combo->itemText(i);
        // Ends the modal loop. Without it ShowOpen would never return and the test would hang.
        dialog->reject();
    });
    m_dialog->ShowOpen();

    QCOMPARE(title, QStringLiteral("Datei öffnen"));
    QCOMPARE(folder, start);
    QCOMPARE(shownMode, mode);
    // The descriptions alone, as the system's dialog lists them.
    QCOMPARE(filters, (QStringList {"GCM (*.GCM)", "GCiSO (*.iSO)"}));
}

void tst_CommonDialog::cancel_data()
{
    QTest::addColumn<bool>("cancelError");
    // The row names give the setting and then the result of ShowOpen: a cancel counts as false
    // only when CancelError is set.
    QTest::newRow("CancelError set: false") << true;
    QTest::newRow("CancelError clear: true") << false;
}

// A cancel at the first opening leaves everything empty.
void tst_CommonDialog::cancel()
{
    QFETCH(bool, cancelError);
    m_dialog->setCancelError(cancelError);
    WhenModalOpens<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    // With CancelError clear, a cancel returns true although nothing was chosen, so a caller then
    // has to look at FileName, which is empty.
    QCOMPARE(m_dialog->ShowOpen(), !cancelError);
    QCOMPARE(m_dialog->FileName(), QString());
    QCOMPARE(m_dialog->FileTitle(), QString());
    // Filter indexes count from 1, so 0 stands for no choice made yet.
    QCOMPARE(m_dialog->FilterIndex(), 0);
    QCOMPARE(m_dialog->FileIdentity(), std::nullopt);
    QCOMPARE(m_dialog->RefusedName(), QString());
}

void tst_CommonDialog::filtersMatchWithoutRegardToCase_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("listed");
    // The lists are compared with their order: capitals come first, as 'L' (0x4C) is below 'd'
    // (0x64). disc.gcm.bak must be missing, since the pattern has to match up to the end of the
    // name.
    QTest::newRow("GCM") << 0 << QStringList {"LOUD.GCM", "disc.gcm", "mixed.GcM"};
    // The second filter's pattern is *iSO, without a dot, so disciso matches although the
    // description shows *.iSO. A dialog that took its pattern from the description would lose that
    // name.
    QTest::newRow("GCiSO, with or without a dot") << 1 << QStringList {"LOUD.ISO", "disc.iso", "disciso"};
}

void tst_CommonDialog::filtersMatchWithoutRegardToCase()
{
    QFETCH(int, filter);
    QFETCH(QStringList, listed);
    // Names that differ in more than case, so that they are distinct files on Windows too. In a folder
    // apart from the first one, so that the list is read anew under the chosen filter.
    const QString images = m_dir->filePath("images");
    QVERIFY(MakeFolder(images));
    const QStringList files {"disc.gcm", "LOUD.GCM", "mixed.GcM", "disc.iso", "LOUD.ISO", "disciso", "notes.txt", "disc.gcm.bak"};
    for (const QString& name : files)
        QVERIFY(MakeFile(images + u'/' + name));
    QStringList shown;
    WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
        // The filter is set before ListedFiles moves to the images folder; the other way round,
        // the list would be read under the first filter.
        dialog->selectNameFilter(dialog->nameFilters().at(filter));
        shown = ListedFiles(dialog, images, *m_reads);
        dialog->reject();
    });
    m_dialog->ShowOpen();
    QCOMPARE(shown, listed);
}

void tst_CommonDialog::cancelAfterAChoiceKeepsIt()
{
    const QString first = m_dir->filePath("first.gcm");
    QVERIFY(MakeFile(first, 5));
    // The choice that the cancelled opening below must leave untouched.
    QVERIFY(openAndAccept(first));

    QStringList preselected;
    WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
        preselected = dialog->selectedFiles();
        dialog->reject();
    });
    QVERIFY(!m_dialog->ShowOpen());

    // Read while the dialog was open, before the cancel: the earlier file was already selected.
    QCOMPARE(preselected, QStringList {first});
    QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(first));
    QCOMPARE(m_dialog->FileTitle(), QStringLiteral("first.gcm"));
    // The first filter was in force when first.gcm was taken, and indexes count from 1.
    QCOMPARE(m_dialog->FilterIndex(), 1);
}

void tst_CommonDialog::nextOpeningKeepsTheChosenFilter()
{
    const QString first = m_dir->filePath("first.iso");
    const QString second = m_dir->filePath("second.iso");
    // other.gcm is there to be absent: it would show up in the list if the next opening fell back
    // to the first filter.
    QVERIFY(MakeFile(first, 1) && MakeFile(second, 2) && MakeFile(m_dir->filePath("other.gcm")));

    WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
        // Position 1 in Qt's list, which counts from 0, is the second filter, and FilterIndex
        // gives it as 2 below.
        dialog->selectNameFilter(dialog->nameFilters().at(1));
        auto* fileName = dialog->findChild<QLineEdit*>("fileNameEdit");
        fileName->setText(first);
        // Return in the name box accepts the dialog, so no click on Open is needed here.
        QTest::keyClick(fileName, Qt::Key_Return);
    });
    QVERIFY(m_dialog->ShowOpen());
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
        // The view may show the file system model through a proxy. visualRect needs an index of
        // the view's own model, so the index of the file is mapped when there is a proxy and used
        // directly when there is none.
        const QModelIndex sibling = qobject_cast<QAbstractProxyModel*>(list->model())
            ? qobject_cast<QAbstractProxyModel*>(list->model())->mapFromSource(model->index(second))
            : model->index(second);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(sibling).center());
        QPushButton* open = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
        // Noted between the two clicks, as it is the click in the list that has to leave Open
        // enabled.
        openEnabled = open->isEnabled();
        QTest::mouseClick(open, Qt::LeftButton);
        // If Open did not close the dialog, it is rejected here, so that the test fails on the
        // result of ShowOpen rather than hangs.
        if (dialog->isVisible())
            dialog->reject();
    });
    QVERIFY(m_dialog->ShowOpen());

    QCOMPARE(filter, QStringLiteral("GCiSO (*.iSO)"));
    QCOMPARE(listed, (QStringList {"first.iso", "second.iso"}));
    QVERIFY(openEnabled);
    QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(second));
    QCOMPARE(m_dialog->FileTitle(), QStringLiteral("second.iso"));
    QCOMPARE(m_dialog->FilterIndex(), 2);
}

void tst_CommonDialog::typedPathIsTakenWhateverTheFilter_data()
{
    // typed: a name in the test's folder, given in full or as it stands; taken: the file the dialog gives,
    // or none when it refuses with its warning and stays open.
    QTest::addColumn<QString>("typed");
    // inFull puts the test folder's path in front of typed; otherwise the bare name is entered and
    // the dialog has to find it in the folder it shows.
    QTest::addColumn<bool>("inFull");
    // Typed keys reach the name box one by one, so the dialog reacts to every partial name; a
    // paste brings the whole text at once.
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

void tst_CommonDialog::typedPathIsTakenWhateverTheFilter()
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
    QVERIFY(openAndAccept(first));
    QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(first));

    // For "other/elsewhere.iso" in full this is the native path below the test's folder; for a
    // bare "disc.iso" it stays as it is.
    const QString text = inFull ? QDir::toNativeSeparators(m_dir->filePath(typed)) : typed;
    QString filter;
    QStringList listed;
    bool ready = false;
    bool stayedOpen = false;
    // Gathers the messages reported from here on. It is declared after the first choice, so it
    // holds those of the second opening alone.
    const Reports reports;
    WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
        filter = dialog->findChild<QComboBox*>("fileTypeCombo")->currentText();
        listed = ListedFiles(dialog, m_dir->path(), *m_reads);
        // A check that fails inside the callback would leave only the callback. The result is
        // therefore carried out in ready and verified after ShowOpen, with the dialog closed on
        // the way.
        ready = ReadyForAName(dialog, *m_reads);
        if (!ready) {
            dialog->reject();
            return;
        }
        auto* fileName = dialog->findChild<QLineEdit*>("fileNameEdit");
        // The box already offers the name of the last file, so it is selected for the new text to
        // replace it rather than be added to it.
        fileName->selectAll();
        if (byKeys) {
            QTest::keyClicks(fileName, text);
        } else {
            QApplication::clipboard()->setText(text);
            QTest::keyClick(fileName, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(fileName->text(), text);
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open), Qt::LeftButton);
        // A dialog still visible after the click on Open has refused the name. It must then be
        // rejected, or ShowOpen would not return.
        stayedOpen = dialog->isVisible();
        if (stayedOpen)
            dialog->reject();
    });
    const bool accepted = m_dialog->ShowOpen();

    QVERIFY(ready);
    QCOMPARE(filter, QStringLiteral("GCM (*.GCM)"));
    // Shows that disc.iso really was hidden by the filter, without which the rows about hidden
    // files would prove nothing.
    QCOMPARE(listed, (QStringList {"first.gcm", "second.gcm"}));
    if (!taken.isEmpty()) {
        QCOMPARE(reports.said, QStringList());
        QVERIFY(!stayedOpen);
        QVERIFY(accepted);
        QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(m_dir->filePath(taken)));
        // The title is the last part of the path: "other/elsewhere.iso" gives "elsewhere.iso".
        QCOMPARE(m_dialog->FileTitle(), QFileInfo(taken).fileName());
    } else {
        QVERIFY(stayedOpen);
        QVERIFY(!accepted);
        // Exactly one warning, and it names the file that was typed, so a refusal is neither
        // silent nor repeated.
        QCOMPARE(reports.said.size(), 1);
        QVERIFY2(reports.said.first().contains(typed), qPrintable(reports.said.first()));
        // A refused name followed by a cancel changes nothing: the file of the first opening is
        // still the chosen one.
        QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(first));
        QCOMPARE(m_dialog->FileTitle(), QStringLiteral("first.gcm"));
    }
}

void tst_CommonDialog::nextOpeningsOfferTheLastImage_data()
{
    // How the first image is chosen: its full path pasted into the name box, or handed over by the desktop.
    QTest::addColumn<QString>("name");
    // When false, the path goes to Accept instead, and no dialog is shown for the first image.
    QTest::addColumn<bool>("pasted");
    QTest::newRow("pasted in full, hidden by the filter shown") << "Äpfel und Öl.iso" << true;
    QTest::newRow("pasted in full, listed by the filter shown") << "Äpfel und Öl.gcm" << true;
    QTest::newRow("from the desktop") << "Äpfel und Öl.iso" << false;
}

// The second and the third opening show the last image's folder with its name in the name box, and Open
// takes it as it stands.
void tst_CommonDialog::nextOpeningsOfferTheLastImage()
{
    QFETCH(QString, name);
    QFETCH(bool, pasted);
    // Spaces and umlauts in the folder as well as in the name, so that the path must survive being
    // kept and offered again.
    const QString folder = m_dir->filePath(QStringLiteral("Spiele für Jürgen/Disc Images"));
    QVERIFY(QDir().mkpath(folder));
    const QString image = folder + u'/' + name;
    QVERIFY(MakeFile(image, 7) && MakeFile(folder + QStringLiteral("/other.gcm")));
    const QString path = QDir::toNativeSeparators(image);
    if (pasted) {
        WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
            if (!ReadyForAName(dialog, *m_reads)) {
                dialog->reject();
                return;
            }
            // Pasted: QTest types ASCII alone.
            auto* fileName = dialog->findChild<QLineEdit*>("fileNameEdit");
            QApplication::clipboard()->setText(path);
            QTest::keyClick(fileName, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(fileName, Qt::Key_Return);
        });
        QVERIFY(m_dialog->ShowOpen());
    } else {
        QVERIFY(m_dialog->Accept(path));
    }
    QCOMPARE(m_dialog->FileName(), path);

    // Declared after the first choice, so a message in either of the two later openings fails the
    // test.
    const Reports reports;
    // The third opening starts from what the second one accepted, so it shows that taking an
    // offered name keeps it for the next time. The number itself only serves the failure message.
    for (const int opening : {2, 3}) {
        QString shownFolder, offered;
        WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
            shownFolder = QDir::toNativeSeparators(dialog->directory().absolutePath());
            // Closing early leaves offered empty, which then fails the comparison with name.
            if (!ReadyForAName(dialog, *m_reads)) {
                dialog->reject();
                return;
            }
            offered = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open), Qt::LeftButton);
            if (dialog->isVisible())
                dialog->reject();
        });
        const bool accepted = m_dialog->ShowOpen();
        QCOMPARE(shownFolder, QDir::toNativeSeparators(folder));
        QCOMPARE(offered, name);
        QVERIFY2(accepted, qPrintable(QStringLiteral("opening %1").arg(opening)));
        QCOMPARE(m_dialog->FileName(), path);
        QCOMPARE(m_dialog->FileTitle(), name);
    }
    QCOMPARE(reports.said, QStringList());
}

void tst_CommonDialog::keptFileThatIsGone_data()
{
    QTest::addColumn<bool>("folderGoneToo");
    QTest::newRow("file removed: its folder and its name") << false;
    QTest::newRow("folder removed: InitDir, no name") << true;
}

void tst_CommonDialog::keptFileThatIsGone()
{
    QFETCH(bool, folderGoneToo);
    // InitDir and the image's folder are kept apart, so the folder shown tells which of the two
    // the dialog went by.
    QVERIFY(QDir(m_dir->path()).mkdir("start") && QDir(m_dir->path()).mkdir("images"));
    const QString start = m_dir->filePath("start");
    m_dialog->setInitDir(start);
    const QString folder = m_dir->filePath("images");
    const QString image = folder + "/gone.gcm";
    QVERIFY(MakeFile(image, 3));
    QVERIFY(openAndAccept(image));
    // The file goes away only after it was accepted; the dialog object still holds its path.
    QVERIFY(folderGoneToo ? QDir(folder).removeRecursively() : QFile::remove(image));

    // A file of the same name in InitDir is not the kept one.
    QVERIFY(MakeFile(start + "/gone.gcm", 4));

    // With the folder gone the expected name is empty, just as offered is at the start, so opened
    // proves that the callback ran.
    bool opened = false;
    QString shownFolder, offered;
    WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
        opened = true;
        shownFolder = QDir::toNativeSeparators(dialog->directory().absolutePath());
        offered = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
        dialog->reject();
    });
    m_dialog->ShowOpen();

    QVERIFY(opened);
    QCOMPARE(shownFolder, QDir::toNativeSeparators(folderGoneToo ? start : folder));
    // The name is still offered when only the file is missing, but not in InitDir, where
    // "gone.gcm" would point to the other file of that name.
    QCOMPARE(offered, folderGoneToo ? QString() : QStringLiteral("gone.gcm"));
    // Showing the dialog and cancelling it does not clear the kept path, even though nothing
    // exists there any more.
    QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(image));
}

// A path accepted without the dialog, as the desktop hands one over: relative to the working folder, and
// listed by its own filter at the next opening.
void tst_CommonDialog::acceptedPathIsListedAtTheNextOpening()
{
    const QString image = m_dir->filePath("desktop.iso");
    QVERIFY(MakeFile(image, 1));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    m_dialog->Accept(QStringLiteral("desktop.iso"));
    // The working folder is put back before FileName is read. The full path must therefore have
    // been worked out inside Accept; resolved later, "desktop.iso" would point into the wrong
    // folder.
    QDir::setCurrent(before);
    QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(image));
    QCOMPARE(m_dialog->FileTitle(), QStringLiteral("desktop.iso"));

    QString filter;
    QStringList preselected;
    WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
        filter = dialog->findChild<QComboBox*>("fileTypeCombo")->currentText();
        preselected = dialog->selectedFiles();
        dialog->reject();
    });
    m_dialog->ShowOpen();
    // Nobody picked this filter. The first one, which a new dialog starts with, would hide
    // desktop.iso, so the opening shows the one that matches it.
    QCOMPARE(filter, QStringLiteral("GCiSO (*.iSO)"));
    QCOMPARE(preselected, QStringList {image});
}

void tst_CommonDialog::acceptedAsTheSystemOpensIt_data()
{
    // A full path in the folders of MakeLinkedFolders, given to Accept or typed in the dialog; the file the
    // system opens by it, and its title.
    QTest::addColumn<bool>("inTheDialog");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    // Each path form is tried both ways in, as Accept and the dialog must agree on the file.
    for (const bool inTheDialog : {false, true}) {
        // Adds the row and fills its first column, then returns it so that the caller streams the
        // other three columns in their order. A row is named, for example, "Accept: a link as the
        // file's own name (POSIX)".
        const auto row = [inTheDialog](const char* form) -> QTestData& {
            return QTest::addRow("%s: %s", inTheDialog ? "the dialog" : "Accept", form) << inTheDialog;
        };
        row("\"..\" after a plain folder") << "c7/plain/../up.iso" << "c7/up.iso" << "up.iso";
#ifdef Q_OS_UNIX
        // The system follows deeplink first and takes ".." from the folder it leads to, which
        // gives elsewhere/up.iso. Shortening the text of the path would give c7/up.iso, a
        // different place.
        row("\"..\" after a folder link (POSIX)") << "c7/deeplink/../up.iso" << "elsewhere/up.iso" << "up.iso";
        // A link in the last position is not replaced by its target: both the path and the title
        // keep the link's name.
        row("a link as the file's own name (POSIX)") << "c7/uplink" << "c7/uplink" << "uplink";
#endif
    }
}

void tst_CommonDialog::acceptedAsTheSystemOpensIt()
{
    QFETCH(bool, inTheDialog);
    QFETCH(QString, given);
    QFETCH(QString, file);
    QFETCH(QString, title);
    // Physical, so that only the test's own links lie on the way.
    const QDir root(QFileInfo(m_dir->path()).canonicalFilePath());
    QVERIFY(MakeLinkedFolders(root.path()));
    const QString path = QDir::toNativeSeparators(root.filePath(given));
    QVERIFY(inTheDialog ? openAndAccept(path) : m_dialog->Accept(path));

    QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(root.filePath(file)));
    QCOMPARE(m_dialog->FileTitle(), title);
    // Checked before the optional is dereferenced in the next line.
    QVERIFY(m_dialog->FileIdentity());
    // The path alone could look right and still mean another file, so the identity is compared
    // with the one taken from the expected path.
    QCOMPARE(*m_dialog->FileIdentity(), *platform::IdentityOf(root.filePath(file)));
}

void tst_CommonDialog::acceptRefuses_data()
{
    // A path relative to the working folder, a folder of the test's given by its bytes.
    QTest::addColumn<QByteArray>("working");
    QTest::addColumn<QString>("given");
    // A QString can hold a NUL, but a C string ends there: "first.gcm", NUL, ".x" would reach the
    // system as "first.gcm", which exists in this test. The name has to be refused, not cut short.
    QTest::newRow("a NUL in the name") << QByteArray()
                                       << QStringLiteral("first.gcm") + QChar::Null + QStringLiteral(".x");
#ifdef Q_OS_UNIX
    // A lone byte 0xE9 is not valid UTF-8, so the full path of a file in that folder cannot be
    // written as text and turned back into the same bytes.
    QTest::newRow("a working folder whose name is not UTF-8 (POSIX)") << QByteArray("\xE9") << "first.gcm";
#endif
}

// Nothing changes: the file chosen before stays.
void tst_CommonDialog::acceptRefuses()
{
    QFETCH(QByteArray, working);
    QFETCH(QString, given);
    const QString first = m_dir->filePath("first.gcm");
    QVERIFY(MakeFile(first, 5));
    QVERIFY(m_dialog->Accept(first));
    // Copied before the refusal, to show afterwards that the identity was left alone along with
    // the name.
    const std::optional<platform::FileIdentity> identity = m_dialog->FileIdentity();
    QVERIFY(identity);
    // Built from bytes, since a QString could not carry 0xE9 unchanged. An empty working gives the
    // test's folder itself.
    const QByteArray folder = QFile::encodeName(m_dir->path()) + '/' + working;
    const QString before = QDir::currentPath();
#ifdef Q_OS_UNIX
    // QTemporaryDir cannot remove what QDir does not list.
    const auto removeUndecodable = qScopeGuard([&] {
        // The process leaves the folder before it is removed. The guard is set up before anything
        // is created, so it also runs when a check below returns early.
        QDir::setCurrent(before);
        ::unlink((folder + "/first.gcm").constData());
        ::rmdir(folder.constData());
    });
    // For an empty working nothing is made, as the test's folder and its first.gcm exist already.
    // Otherwise first.gcm is made there too, so a missing file cannot be the reason for the
    // refusal.
    QVERIFY(working.isEmpty() || (MakeNamedFolder(folder) && MakeNamedFile(folder + "/first.gcm", 9)));
    // chdir takes the raw bytes; QDir::setCurrent would need the name as text.
    QVERIFY(::chdir(folder.constData()) == 0);
#else
    const auto back = qScopeGuard([&] { QDir::setCurrent(before); });
    QVERIFY(QDir::setCurrent(m_dir->path()));
#endif

    QVERIFY(!m_dialog->Accept(given));
    QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(first));
    QCOMPARE(m_dialog->FileTitle(), QStringLiteral("first.gcm"));
    QCOMPARE(m_dialog->FileIdentity(), identity);
}

#ifdef Q_OS_UNIX
void tst_CommonDialog::chosenNameThatIsNotText_data()
{
    // The dialog gives names decoded, so a name whose bytes are not UTF-8 (0xE9) shows as U+FFFD, as a
    // true U+FFFD name does: beside such a name, the dialog cannot tell which file the user meant.
    QTest::addColumn<bool>("undecodableBeside");
    QTest::addColumn<bool>("taken");
    QTest::newRow("U+FFFD beside byte 0xE9: which one is meant (POSIX)") << true << false;
    QTest::newRow("a true U+FFFD name (POSIX)") << false << true;
}

void tst_CommonDialog::chosenNameThatIsNotText()
{
    QFETCH(bool, undecodableBeside);
    QFETCH(bool, taken);
    const QByteArray dir = QFile::encodeName(m_dir->path()) + '/';
    // EF BF BD is U+FFFD in UTF-8, so this name is valid text and survives decoding and encoding.
    const QByteArray chosen = dir + "\xEF\xBF\xBD.iso";
    QVERIFY(MakeNamedFile(chosen, 3));
    // QTemporaryDir cannot remove what QDir does not list.
    const auto removeUndecodable = qScopeGuard([&] { ::unlink((dir + "\xE9.iso").constData()); });
    if (undecodableBeside)
        QVERIFY(MakeNamedFile(dir + "\xE9.iso", 9));
    // What was chosen before stays when the name is refused.
    const QString first = m_dir->filePath("first.gcm");
    QVERIFY(MakeFile(first, 5));
    QVERIFY(openAndAccept(first));

    // Both names decode to U+FFFD followed by ".iso", so this text is all the dialog has to go by.
    const QString path = QFile::decodeName(chosen);
    // The refusal comes out as false from ShowOpen, the same value as a cancel; RefusedName is
    // what tells them apart, as it stays empty on a cancel.
    QCOMPARE(openAndAccept(path), taken);
    if (taken) {
        QCOMPARE(m_dialog->RefusedName(), QString());
        QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(path));
        QCOMPARE(m_dialog->FileTitle(), QStringLiteral("\uFFFD.iso"));
    } else {
        // Gives the name as the dialog showed it, so that a caller can report it.
        QCOMPARE(m_dialog->RefusedName(), path);
        QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(first));
        QCOMPARE(m_dialog->FileTitle(), QStringLiteral("first.gcm"));
        QCOMPARE(m_dialog->FilterIndex(), 1);
    }
}
#endif

// Creates a QApplication, which the widgets here need, and runs the slots. The moc file is
// included below it because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(tst_CommonDialog)
#include "tst_common_dialog.moc"
