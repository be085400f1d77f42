#include "image/open_image_command.h"

#include "dialog_driver.h"
#include "file_fixtures.h"
#include "platform_facts.h"
#include "platform/files/file_identity.h"
#include "platform/ui/common_dialog.h"
#include "shell/desktop_handover.h"

#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <climits>
#endif

// The open image command and its twin for an image from the desktop: the dialog they set, what they
// show of the chosen image, and what they refuse.
class tst_OpenImageCommand : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void commandSetsTheDialog();
    void acceptedFileShowsNameAndSize_data();
    void acceptedFileShowsNameAndSize();
    void cancelAfterAChoiceKeepsTheShownImage();
    void discHeaderShows_data();
    void discHeaderShows();
    void imageFromTheDesktop_data();
    void imageFromTheDesktop();
    void relativePathFromTheDesktop();
    void desktopPathAsTheSystemOpensIt_data();
    void desktopPathAsTheSystemOpensIt();
#ifdef Q_OS_UNIX
    void nameThatIsNotText_data();
    void nameThatIsNotText();
    void relativePathThatCannotBeTaken_data();
    void relativePathThatCannotBeTaken();
#endif

private:
    std::optional<platform::Failure> openAndAccept(const QString& path);
    std::optional<platform::Failure> openFromDesktop(const platform::NameText& path);

    QTemporaryDir* m_dir = nullptr;
    FolderReads* m_reads = nullptr;
    QWidget* m_owner = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_size = nullptr;
    QLabel* m_panel = nullptr;
    platform::CommonDialog* m_dialog = nullptr;

    ImageDisplay display() { return {*m_name, *m_size, *m_panel}; }
};

void tst_OpenImageCommand::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_reads = new FolderReads;
    m_owner = new QWidget;
    m_name = new QLabel(m_owner);
    m_size = new QLabel(m_owner);
    m_panel = new QLabel(m_owner);
    m_dialog = new platform::CommonDialog(m_owner);
    m_owner->show();
}

void tst_OpenImageCommand::cleanup()
{
    delete m_owner;
    delete m_reads;
    delete m_dir;
}

std::optional<platform::Failure> tst_OpenImageCommand::openAndAccept(const QString& path)
{
    WhenModalOpens<QFileDialog>([this, path](QFileDialog* dialog) { AcceptTyped(dialog, path, *m_reads); });
    return OpenImageCommand(*m_dialog, display(), m_dir->path());
}

std::optional<platform::Failure> tst_OpenImageCommand::openFromDesktop(const platform::NameText& path)
{
    return OpenImageFromDesktop(*m_dialog, display(), path);
}

void tst_OpenImageCommand::commandSetsTheDialog()
{
    QString title, folder;
    QStringList filters, shownFilters;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        folder = dialog->directory().absolutePath();
        mode = dialog->fileMode();
        filters = dialog->nameFilters();
        auto* combo = dialog->findChild<QComboBox*>("fileTypeCombo");
        for (int i = 0; combo && i < combo->count(); ++i)
            shownFilters << combo->itemText(i);
        dialog->reject();
    });
    QCOMPARE(OpenImageCommand(*m_dialog, display(), m_dir->path()), std::nullopt);

    QCOMPARE(title, QStringLiteral("Datei öffnen"));
    QCOMPARE(QFileInfo(folder), QFileInfo(m_dir->path()));
    QCOMPARE(mode, QFileDialog::ExistingFile);
    // The second filter shows a dot that its pattern lacks: "disciso" is listed too.
    QCOMPARE(filters, (QStringList {"GCM (*.GCM) (*.GCM)", "GCiSO (*.iSO) (*iSO)"}));
    QCOMPARE(shownFilters, (QStringList {"GCM (*.GCM)", "GCiSO (*.iSO)"}));
    // A cancel at the first opening leaves everything empty.
    QCOMPARE(m_name->text(), QString());
    QCOMPARE(m_size->text(), QString());
    QCOMPARE(m_dialog->FileName(), QString());
}

void tst_OpenImageCommand::acceptedFileShowsNameAndSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<bool>("fromDesktop");
    // From the desktop the size is the one the look at the file gave.
    for (const bool fromDesktop : {false, true}) {
        const auto row = [fromDesktop](const char* name) {
            return &QTest::newRow(fromDesktop ? qPrintable(QStringLiteral("%1, from the desktop").arg(QLatin1String(name)))
                                              : name);
        };
        *row("empty file") << "empty.gcm" << qint64(0) << "0 bytes" << fromDesktop;
        *row("3 GiB, sparse") << "big.iso" << qint64(3221225472LL) << "3221225472 bytes" << fromDesktop;
        *row("5 GiB, sparse") << "huge.iso" << qint64(5368709120LL) << "5368709120 bytes" << fromDesktop;
        *row("ampersands and entities in the name") << "a & b &amp; &lt;x&gt;.gcm" << qint64(12) << "12 bytes"
                                                    << fromDesktop;
#ifndef Q_OS_WIN
        *row("markup in the name (POSIX allows < and >)") << "a & b &amp; <b>x.gcm" << qint64(12) << "12 bytes"
                                                          << fromDesktop;
#endif
        *row("hidden file") << "" << qint64(12) << "-1 bytes" << fromDesktop;
    }
}

void tst_OpenImageCommand::acceptedFileShowsNameAndSize()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(QString, sizeText);
    QFETCH(bool, fromDesktop);
    QString path = m_dir->filePath(name);
    if (name.isEmpty()) {
        path = facts::MakeHiddenFile(m_dir->path(), "hidden.gcm", size);
        name = QFileInfo(path).fileName();
    }
    QVERIFY(QFile::exists(path) || MakeFile(path, size));
    QCOMPARE(fromDesktop ? openFromDesktop({path, true}) : openAndAccept(path), std::nullopt);
    QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(path));
    QCOMPARE(m_name->text(), name);
    QCOMPARE(m_size->text(), sizeText);
}

void tst_OpenImageCommand::cancelAfterAChoiceKeepsTheShownImage()
{
    const QString first = m_dir->filePath("first.gcm");
    QVERIFY(MakeFile(first, 5));
    QCOMPARE(openAndAccept(first), std::nullopt);

    WhenModalOpens<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    QCOMPARE(OpenImageCommand(*m_dialog, display(), m_dir->path()), std::nullopt);

    QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(first));
    QCOMPARE(m_name->text(), QStringLiteral("first.gcm"));
    QCOMPARE(m_size->text(), QStringLiteral("5 bytes"));
}

void tst_OpenImageCommand::discHeaderShows_data()
{
    // How the file is made, whether it comes from the desktop or the dialog, and what the panel and the
    // window's description then say.
    QTest::addColumn<MakeEntry>("make");
    QTest::addColumn<bool>("fromDesktop");
    QTest::addColumn<QString>("said");
    const auto image = [](const QByteArray& id, const QByteArray& title) {
        return MakeEntry([id, title](const QString& path) {
            QByteArray header(0x440, '\0');
            header.replace(0, 6, id).replace(0x1C, 4, "\xC2\x33\x9F\x3D").replace(0x20, title.size(), title);
            // Sparse beyond the header, so that a read of the whole file would show.
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(header) == header.size()
                && file.resize(3221225472LL);
        });
    };
    const MakeEntry header = image("GSGE8P", "Super Game");
    QTest::newRow("header, in the dialog") << header << false << "Super Game · GSGE8P · Disc 1";
    QTest::newRow("header, from the desktop") << header << true << "Super Game · GSGE8P · Disc 1";
    QTest::newRow("Japanese title") << image("GZLJ01", "\x83\x5B\x83\x8B\x83\x5F\x82\xCC\x93\x60\x90\xE0")
                                    << false << "ゼルダの伝説 · GZLJ01 · Disc 1";
    const QString noHeader = QStringLiteral("No GCM or GCiSO disc header: the tool may refuse it.");
    QTest::newRow("short file") << MakeEntry([](const QString& path) { return MakeFile(path, 0x43F); }) << false
                                << noHeader;
    QTest::newRow("no header, from the desktop")
        << MakeEntry([](const QString& path) { return MakeFile(path, 0x8800); }) << true << noHeader;
#ifdef Q_OS_UNIX
    // Opening it would wait for a writer; the dialog takes it as an existing file.
    QTest::newRow("FIFO in the dialog (POSIX)")
        << MakeEntry(MakeFifo) << false
        << "The disc header cannot be read: It is a named pipe (FIFO), not a regular file.";
#endif
}

// What the header says goes to the panel and its description alike, as plain text.
void tst_OpenImageCommand::discHeaderShows()
{
    QFETCH(MakeEntry, make);
    QFETCH(bool, fromDesktop);
    QFETCH(QString, said);
    const QString path = m_dir->filePath(QStringLiteral("disc.iso"));
    QVERIFY(make(path));
    QCOMPARE(fromDesktop ? openFromDesktop({path, true}) : openAndAccept(path), std::nullopt);
    QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(path));
    QCOMPARE(m_panel->text(), said);
    QCOMPARE(m_panel->accessibleDescription(), said);
}

void tst_OpenImageCommand::imageFromTheDesktop_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<MakeEntry>("make");
    QTest::addColumn<bool>("taken");
    const MakeEntry sevenBytes = [](const QString& path) { return MakeFile(path, 7); };
    QTest::newRow("image") << "disc.iso" << sevenBytes << true;
    QTest::newRow("any other file, as the dialog takes it") << "notes.txt" << sevenBytes << true;
    QTest::newRow("missing") << "missing.gcm" << MakeEntry(MakeNothing) << false;
    QTest::newRow("folder") << "folder.gcm" << MakeEntry(MakeFolder) << false;
#ifdef Q_OS_UNIX
    QTest::newRow("FIFO (POSIX)") << "pipe.iso" << MakeEntry(MakeFifo) << false;
#endif
    // The system would end the name at the NUL, and open the file before it.
    QTest::newRow("a NUL in the name") << QStringLiteral("disc.iso") + QChar::Null + QStringLiteral(".x")
                                       << MakeEntry([](const QString& path) {
                                              return MakeFile(path.section(QChar::Null, 0, 0), 7);
                                          })
                                       << false;
}

void tst_OpenImageCommand::imageFromTheDesktop()
{
    QFETCH(QString, name);
    QFETCH(MakeEntry, make);
    QFETCH(bool, taken);
    const QString path = m_dir->filePath(name);
    QVERIFY(make(path));

    const std::optional<platform::Failure> refusal = openFromDesktop({path, true});
    if (taken) {
        QCOMPARE(refusal, std::nullopt);
        QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(path));
        QCOMPARE(m_dialog->FileTitle(), name);
        QCOMPARE(m_name->text(), name);
        QCOMPARE(m_size->text(), QStringLiteral("7 bytes"));
    } else {
        QVERIFY(refusal);
        QVERIFY2(refusal->what.contains(QDir::toNativeSeparators(path)), qPrintable(refusal->what));
        QVERIFY(!refusal->why.isEmpty());
        QCOMPARE(m_dialog->FileName(), QString());
        QCOMPARE(m_name->text(), QString());
        QCOMPARE(m_size->text(), QString());
    }
}

// A relative path is taken from the working folder, as a shell passes it.
void tst_OpenImageCommand::relativePathFromTheDesktop()
{
    const QString image = m_dir->filePath("desktop.iso");
    QVERIFY(MakeFile(image, 1));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    const std::optional<platform::Failure> refusal = openFromDesktop({QStringLiteral("desktop.iso"), true});
    QDir::setCurrent(before);
    QCOMPARE(refusal, std::nullopt);
    QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(image));
    QCOMPARE(m_name->text(), QStringLiteral("desktop.iso"));
    QCOMPARE(m_size->text(), QStringLiteral("1 bytes"));
}

void tst_OpenImageCommand::desktopPathAsTheSystemOpensIt_data()
{
    // A full path in the folders of MakeLinkedFolders, named on the command line or dropped; the file the
    // system opens by it, the name shown and its size.
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("sizeText");
    for (const bool dropped : {false, true}) {
        const auto row = [dropped](const char* form) -> QTestData& {
            return QTest::addRow("%s: %s", dropped ? "drop" : "command line", form) << dropped;
        };
        row("\"..\" after a plain folder") << "c7/plain/../up.iso" << "c7/up.iso" << "up.iso" << "3 bytes";
#ifdef Q_OS_UNIX
        // A dropped URL's dot segments are taken out of its text, as a URL means them.
        if (dropped)
            row("\"..\" after a folder link, as a URL means it (POSIX)") << "c7/deeplink/../up.iso" << "c7/up.iso"
                                                                         << "up.iso" << "3 bytes";
        else
            row("\"..\" after a folder link (POSIX)") << "c7/deeplink/../up.iso" << "elsewhere/up.iso" << "up.iso"
                                                       << "7 bytes";
        row("a link as the file's own name (POSIX)") << "c7/uplink" << "c7/uplink" << "uplink" << "7 bytes";
#endif
    }
}

void tst_OpenImageCommand::desktopPathAsTheSystemOpensIt()
{
    QFETCH(bool, dropped);
    QFETCH(QString, given);
    QFETCH(QString, file);
    QFETCH(QString, title);
    QFETCH(QString, sizeText);
    // Physical, so that only the test's own links lie on the way.
    const QDir root(QFileInfo(m_dir->path()).canonicalFilePath());
    QVERIFY(MakeLinkedFolders(root.path()));
    const QString path = root.filePath(given);
    platform::NameText image;
    if (dropped) {
        // As a file manager offers it, the ".." kept.
        QMimeData data;
        data.setData("text/uri-list", QUrl::fromLocalFile(path).toEncoded() + "\r\n");
        image = ImageFromDrop(data);
    } else {
        image = ReadCommandLine({{QStringLiteral("velmor-gui"), true}, {path, true}}).image;
    }
    // The URL's own path, its dot segments taken out as text; the command line's as given.
    QCOMPARE(QDir::fromNativeSeparators(image.text), dropped ? QDir::cleanPath(path) : path);

    QCOMPARE(openFromDesktop(image), std::nullopt);
    QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(root.filePath(file)));
    QCOMPARE(m_name->text(), title);
    QCOMPARE(m_size->text(), sizeText);
    QVERIFY(m_dialog->FileIdentity());
    QCOMPARE(*m_dialog->FileIdentity(), *platform::IdentityOf(root.filePath(file)));
}

#ifdef Q_OS_UNIX
void tst_OpenImageCommand::nameThatIsNotText_data()
{
    // The chosen name in the test's folder, as bytes, reached through the dialog (a name typed there) or
    // from the desktop (a name whose text is exact or not, as the command line and a drop tell). Beside
    // the true U+FFFD names lie the names that decode to them: 0xE9, and a folder 0xFF.
    QTest::addColumn<bool>("fromTheDesktop");
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<bool>("taken");
    const QByteArray e9 = "\xE9.iso";
    const QByteArray inFolderFF = "\xFF/disc.iso";
    const QByteArray replacement = "\xEF\xBF\xBD.iso";
    QTest::newRow("desktop, byte 0xE9 (POSIX)") << true << e9 << false << false;
    QTest::newRow("desktop, byte 0xFF in its folder's name (POSIX)") << true << inFolderFF << false << false;
    QTest::newRow("desktop, a true U+FFFD name beside byte 0xE9 (POSIX)") << true << replacement << true << true;
    QTest::newRow("dialog, U+FFFD beside byte 0xE9: which one is meant (POSIX)") << false << replacement << true << false;
}

void tst_OpenImageCommand::nameThatIsNotText()
{
    QFETCH(bool, fromTheDesktop);
    QFETCH(QByteArray, chosen);
    QFETCH(bool, exact);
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
    QVERIFY(MakeNamedFile(dir + "\xE9.iso", 9));
    QVERIFY(MakeNamedFolder(dir + "\xFF") && MakeNamedFile(dir + "\xFF/disc.iso", 9));
    // What was chosen before stays when the name is refused.
    const QString first = m_dir->filePath("first.gcm");
    QVERIFY(MakeFile(first, 5));
    QCOMPARE(openFromDesktop({first, true}), std::nullopt);

    const QString path = QFile::decodeName(dir + chosen);
    const std::optional<platform::Failure> refusal = fromTheDesktop ? openFromDesktop({path, exact}) : openAndAccept(path);

    if (taken) {
        QCOMPARE(refusal, std::nullopt);
        QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(path));
        QCOMPARE(m_name->text(), QFile::decodeName(chosen));
        QCOMPARE(m_size->text(), QStringLiteral("3 bytes"));
    } else {
        QVERIFY(refusal);
        QVERIFY2(refusal->what.contains(QDir::toNativeSeparators(path)), qPrintable(refusal->what));
        QVERIFY2(refusal->why.contains(QLatin1String("not UTF-8")), qPrintable(refusal->why));
        QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(first));
        QCOMPARE(m_name->text(), QStringLiteral("first.gcm"));
        QCOMPARE(m_size->text(), QStringLiteral("5 bytes"));
    }
}

void tst_OpenImageCommand::relativePathThatCannotBeTaken_data()
{
    // The folders from the test's down to the working folder, by their bytes, where a disc.iso lies, and a
    // part of why the relative "disc.iso" is refused.
    QTest::addColumn<QByteArrayList>("working");
    QTest::addColumn<QString>("why");
    QTest::newRow("a working folder deeper than PATH_MAX (POSIX)")
        << QByteArrayList(PATH_MAX / 200 + 1, QByteArray(200, 'd')) << QString::number(PATH_MAX);
    // Its decoded name, U+FFFD, is a folder too, with a disc.iso of its own.
    QTest::newRow("a working folder whose name is not UTF-8 (POSIX)") << QByteArrayList {"\xE9"} << "not UTF-8";
}

void tst_OpenImageCommand::relativePathThatCannotBeTaken()
{
    QFETCH(QByteArrayList, working);
    QFETCH(QString, why);
    const QString first = m_dir->filePath("first.gcm");
    QVERIFY(MakeFile(first, 5));
    QCOMPARE(openFromDesktop({first, true}), std::nullopt);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("\uFFFD")) && MakeFile(m_dir->filePath("\uFFFD/disc.iso"), 3));
    const QString before = QDir::currentPath();
    // Made and removed a folder at a time, from the one above it: no path to the deepest fits PATH_MAX.
    qsizetype made = 0;
    const auto remove = qScopeGuard([&] {
        ::unlink("disc.iso");
        while (made-- > 0 && ::chdir("..") == 0)
            ::rmdir(working.at(made).constData());
        QDir::setCurrent(before);
    });
    QVERIFY(QDir::setCurrent(m_dir->path()));
    for (const QByteArray& folder : working) {
        QVERIFY(MakeNamedFolder(folder) && ::chdir(folder.constData()) == 0);
        ++made;
    }
    QVERIFY(MakeNamedFile("disc.iso", 9));

    const std::optional<platform::Failure> refusal = openFromDesktop({QStringLiteral("disc.iso"), true});
    QVERIFY(refusal);
    QVERIFY2(refusal->why.contains(why), qPrintable(refusal->why));
    QCOMPARE(m_dialog->FileName(), QDir::toNativeSeparators(first));
    QCOMPARE(m_name->text(), QStringLiteral("first.gcm"));
    QCOMPARE(m_size->text(), QStringLiteral("5 bytes"));
}
#endif

QTEST_MAIN(tst_OpenImageCommand)
#include "tst_open_image_command.moc"
