#include "dialog_driver.h"
#include "platform_facts.h"
#include "platform/common_dialog.h"
#include "platform/program_directory.h"
#include "shell/main_window.h"

#include <QComboBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

bool MakeFile(const QString& path, qint64 size = 0)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

// The names the dialog's list shows as choosable once it has gone to the folder and read it.
QStringList ListedFiles(QFileDialog* dialog, const QString& path)
{
    auto* model = dialog->findChild<QFileSystemModel*>();
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    dialog->setDirectory(path);
    // The start folder may report its own loading first.
    const auto folderRead = [&] {
        return std::any_of(loaded.cbegin(), loaded.cend(), [&](const QList<QVariant>& signal) {
            return QFileInfo(signal.at(0).toString()) == QFileInfo(path);
        });
    };
    if (!QTest::qWaitFor(folderRead))
        return {QStringLiteral("the folder was not read")};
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

private:
    QString openAndAccept(const QString& path);

    QTemporaryDir* m_dir = nullptr;
    frmMain* m_window = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_size = nullptr;
    platform::CommonDialog* m_dialog = nullptr;
};

void tst_OpenImageCommand::init()
{
    m_dir = new QTemporaryDir;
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
    delete m_dir;
}

QString tst_OpenImageCommand::openAndAccept(const QString& path)
{
    WhenModalOpens<QFileDialog>([path](QFileDialog* dialog) {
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
    QCOMPARE(folder, platform::ProgramDirectory());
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
        shown = ListedFiles(dialog, m_dir->path());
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

QTEST_MAIN(tst_OpenImageCommand)
#include "tst_open_image_command.moc"
