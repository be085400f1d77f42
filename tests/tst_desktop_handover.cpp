#include "shell/desktop_handover.h"

#include <QMimeData>
#include <QUrl>
#include <QtTest>

namespace {

// A drop's data as a platform hands it over: the bytes of its text/uri-list as they came. QMimeData's own
// setData() would keep QUrl's tolerant reading of each line instead, and give back that URL's text.
class UriListDrop : public QMimeData {
public:
    explicit UriListDrop(const QByteArray& list) : m_list(list) {}
    QStringList formats() const override { return {QStringLiteral("text/uri-list")}; }
    bool hasFormat(const QString& mimeType) const override { return mimeType == u"text/uri-list"; }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType) const override
    {
        return hasFormat(mimeType) ? QVariant(m_list) : QVariant();
    }

private:
    QByteArray m_list;
};

} // namespace

// What the desktop hands the program: the command line's arguments, and the items of a drop.
class tst_DesktopHandover : public QObject {
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void imageOfADrop_data();
    void imageOfADrop();
    void urlOfADrop_data();
    void urlOfADrop();
#ifdef Q_OS_UNIX
    void commandLineNameFromItsBytes_data();
    void commandLineNameFromItsBytes();
    void dropNameFromItsBytes_data();
    void dropNameFromItsBytes();
#endif
};

void tst_DesktopHandover::read_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("inexactAt");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("image");
    QTest::addColumn<bool>("imageExact");
    QTest::addColumn<QString>("messageHas");
    // A row whose arguments start the window, with the image they name; inexactAt is an argument whose
    // name is not UTF-8, taken as the image.
    const auto run = [](const char* row, const QStringList& arguments, const QString& image, int inexactAt = -1) {
        QTest::newRow(row) << arguments << inexactAt << int(CommandLine::Run) << image << (inexactAt < 0) << QString();
    };
    // A row whose arguments end the program with an answer that says this.
    const auto end = [](const char* row, const QStringList& arguments, CommandLine::Action action,
                        const QString& says) {
        QTest::newRow(row) << arguments << -1 << int(action) << QString() << true << says;
    };
    const QString p = QStringLiteral("velmor-gui");
    const QString usage = QStringLiteral("Usage: velmor-gui");
    const QString version = QStringLiteral("velmor-gui " VELMOR_VERSION "\n");
    const QString undecodable = QStringLiteral("\uFFFD.iso");

    run("no arguments at all, not even the name", {}, "");
    run("no image", {p}, "");
    run("an image", {p, "/img/disc.iso"}, "/img/disc.iso");
    run("several images: the first", {p, "a.gcm", "b.gcm"}, "a.gcm");
    run("a name that is not UTF-8 stays inexact", {p, undecodable}, undecodable, 1);
    run("a lone dash is a name", {p, "-"}, "-");
    run("a leading dash after --", {p, "--", "-rf.iso"}, "-rf.iso");
    run("-- after -- is a name", {p, "--", "--"}, "--");
    run("--help after -- is a name", {p, "--", "--help"}, "--help");
    run("nothing after --", {p, "--"}, "");
    run("an image before --", {p, "a.iso", "--", "-b.iso"}, "a.iso");
#ifdef Q_OS_WIN
    run("/? after -- is a name (Windows)", {p, "--", "/?"}, "/?");
#else
    // A file "?" in the root folder.
    run("/? is a name (POSIX)", {p, "/?"}, "/?");
#endif

    end("--help", {p, "--help"}, CommandLine::Help, usage);
    end("-h", {p, "-h"}, CommandLine::Help, usage);
    end("--help after an image", {p, "a.iso", "--help"}, CommandLine::Help, usage);
    end("--help and --version", {p, "--version", "--help"}, CommandLine::Help, usage);
    end("--version", {p, "--version"}, CommandLine::Version, version);
    end("-v", {p, "-v"}, CommandLine::Version, version);
#ifdef Q_OS_WIN
    end("/? (Windows)", {p, "/?"}, CommandLine::Help, usage);
    end("/? after an image (Windows)", {p, "a.iso", "/?"}, CommandLine::Help, usage);
#endif

    end("an unknown option", {p, "--bogus"}, CommandLine::Refuse, "velmor-gui: Unknown option 'bogus'.");
    end("a leading dash without --: the way to name it", {p, "-rf.iso"}, CommandLine::Refuse,
        "velmor-gui -- -rf.iso\n");
    end("a value for a switch", {p, "--help=all"}, CommandLine::Refuse, "velmor-gui: ");
    end("an unknown option beside --help is refused", {p, "--help", "--bogus"}, CommandLine::Refuse,
        "Unknown option 'bogus'");
    end("an unknown option before an image", {p, "-x", "a.iso"}, CommandLine::Refuse, "Unknown option 'x'");
}

void tst_DesktopHandover::read()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, inexactAt);
    QFETCH(int, action);
    QFETCH(QString, image);
    QFETCH(bool, imageExact);
    QFETCH(QString, messageHas);
    QList<platform::NameText> names;
    for (qsizetype i = 0; i < arguments.size(); ++i)
        names << platform::NameText {arguments[i], i != inexactAt};

    const CommandLine line = ReadCommandLine(names);
    QCOMPARE(int(line.action), action);
    QCOMPARE(line.image.text, image);
    QCOMPARE(line.image.exact, imageExact);
    QVERIFY2(line.message.contains(messageHas), qPrintable(line.message));
    QCOMPARE(line.exitStatus, action == CommandLine::Refuse ? 2 : 0);
    QCOMPARE(line.message.isEmpty(), action == CommandLine::Run);
}

void tst_DesktopHandover::imageOfADrop_data()
{
    // Names are files in a folder of the test's; in an address, "{folder}" stands for that folder's path as a
    // file URL holds it.
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("asText");
    QTest::addColumn<QString>("taken");
    const QString web = QStringLiteral("https://example.org/disc.iso");
    QTest::newRow("one file") << QStringList {"second.iso"} << false << "second.iso";
    QTest::newRow("several files: the first") << QStringList {"first.gcm", "second.iso"} << false << "first.gcm";
    QTest::newRow("a web address") << QStringList {web} << false << QString();
    QTest::newRow("a web address first") << QStringList {web, "first.gcm"} << false << QString();
    QTest::newRow("a path as text") << QStringList {"first.gcm"} << true << QString();
    QTest::newRow("the host localhost: a local file") << QStringList {"file://localhost{folder}/second.iso"} << false
                                                      << "second.iso";
    QTest::newRow("another host") << QStringList {"file://elsewhere/share/second.iso"} << false << QString();
#ifdef Q_OS_UNIX
    // Without the host, "//tmp/…" would name the local "/tmp/…".
    QTest::newRow("a host named as the folder's first (POSIX)") << QStringList {"file:/{folder}/second.iso"} << false
                                                                << QString();
#endif
    // "%00" decodes to a NUL, which would end the name at "second.iso".
    QTest::newRow("a NUL in the name") << QStringList {"file://{folder}/second.iso%00.x"} << false << QString();
}

void tst_DesktopHandover::imageOfADrop()
{
    QFETCH(QStringList, items);
    QFETCH(bool, asText);
    QFETCH(QString, taken);
    const QDir folder(QDir::temp().filePath(QStringLiteral("drop")));
    const QString folderInAUrl = QUrl::fromLocalFile(folder.path()).path(QUrl::FullyEncoded);
    QByteArray uriList;
    for (const QString& item : items)
        uriList += (item.contains(u':') ? QString(item).replace(QStringLiteral("{folder}"), folderInAUrl).toUtf8()
                                        : QUrl::fromLocalFile(folder.filePath(item)).toEncoded()) + "\r\n";
    QMimeData data;
    if (asText)
        data.setText(folder.filePath(items.first()));
    else
        data.setData("text/uri-list", uriList);

    const platform::NameText image = ImageFromDrop(data);
    QCOMPARE(image.text, taken.isEmpty() ? QString() : folder.filePath(taken));
    QVERIFY(image.exact);
}

void tst_DesktopHandover::urlOfADrop_data()
{
    // A drop's text/uri-list, and the path taken of it, or an empty text where it is refused. Its paths
    // need not exist: the file is opened, or reported, after the drop. On Windows a full path has a drive.
    QTest::addColumn<QByteArray>("uriList");
    QTest::addColumn<QString>("taken");
#ifdef Q_OS_WIN
    const QByteArray d = "/C:"; // in the URL
    const QString p = QStringLiteral("C:"); // in the path taken
#else
    const QByteArray d;
    const QString p;
#endif
    const auto take = [](const char* row, const QByteArray& list, const QString& path) {
        QTest::newRow(row) << list << path;
    };
    const auto refuse = [](const char* row, const QByteArray& list) { QTest::newRow(row) << list << QString(); };
    const QString y = p + QStringLiteral("/a/y.iso");

    take("a full local path", "file://" + d + "/a/y.iso\r\n", y);
    take("no authority, one slash", "file:" + d + "/a/y.iso\r\n", y);
    take("the host LOCALHOST, in capitals", "file://LOCALHOST" + d + "/a/y.iso\r\n", y);
    take("an empty port is none", "file://localhost:" + d + "/a/y.iso\r\n", y);

    take("a name in UTF-8, encoded", "file://" + d + "/a/Gr%C3%BC%C3%9Fe.iso\r\n", p + QStringLiteral("/a/Grüße.iso"));
    take("a name in UTF-8, as an IRI writes it", "file://" + d + "/a/Grüße.iso\r\n", p + QStringLiteral("/a/Grüße.iso"));

    // No URLs, though QUrl's tolerant reading would make one of each.
    refuse("invalid: a blank not encoded", "file://" + d + "/a/my disc.iso\r\n");
    refuse("invalid: a lone percent sign", "file://" + d + "/a/100%.iso\r\n");
    refuse("invalid: a backslash not encoded", "file://" + d + "/a/b\\y.iso\r\n");
    // Invalid hosts, which QUrl's tolerant reading gives as none.
    refuse("an invalid host: SERVER$", "file://SERVER$" + d + "/a/y.iso\r\n");
    refuse("an invalid host: server!", "file://server!" + d + "/a/y.iso\r\n");
    refuse("an invalid host: a..b", "file://a..b" + d + "/a/y.iso\r\n");
    refuse("another host", "file://elsewhere" + d + "/a/y.iso\r\n");
    // What Qt for Windows makes of a CF_HDROP file "\\evil\share\disc.iso".
    refuse("a UNC path as Qt gives it: the host evil", "file://evil/share/disc.iso\r\n");
    refuse("a UNC path in the path: file:////evil/share", "file:////evil/share/disc.iso\r\n");
    refuse("a UNC path after localhost", "file://localhost//evil/share/disc.iso\r\n");
    refuse("a UNC path in backslashes: file:\\\\evil\\share", "file:\\\\evil\\share\\disc.iso\r\n");
    refuse("a UNC path in encoded backslashes", "file:%5C%5Cevil%5Cshare%5Cdisc.iso\r\n");

    refuse("an encoded slash in a name", "file://" + d + "/a/b%2Fy.iso\r\n");
    refuse("an encoded slash in a name, in lower case", "file://" + d + "/a/b%2fy.iso\r\n");

    // Dot segments are taken out of the URL's text, as a URL means them, not by the system through links.
    take("a dot segment \"..\" after a link", "file://" + d + "/a/link/../y.iso\r\n", y);
    take("a dot segment \".\"", "file://" + d + "/a/./y.iso\r\n", y);
    take("an encoded dot segment %2E%2E", "file://" + d + "/a/link/%2E%2E/y.iso\r\n", y);
    take("a dot segment \"..\" after an empty one", "file://" + d + "/a/b//../y.iso\r\n",
         p + QStringLiteral("/a/b/y.iso"));
    take("a dot segment at the end", "file://" + d + "/a/y.iso/x/..\r\n", p + QStringLiteral("/a/y.iso/"));

    refuse("a relative path: file:tmp/y.iso", "file:tmp/y.iso\r\n");
    refuse("a relative path after dot segments", "file:a/../y.iso\r\n");
    refuse("a port", "file://localhost:80" + d + "/a/y.iso\r\n");
    refuse("a user", "file://root@localhost" + d + "/a/y.iso\r\n");
    refuse("an empty user", "file://@localhost" + d + "/a/y.iso\r\n");
    refuse("a query", "file://" + d + "/a/y.iso?x\r\n");
    refuse("a fragment", "file://" + d + "/a/y.iso#x\r\n");

    // The list: RFC 2483.
    take("a comment line first", "# dropped from a file manager\r\nfile://" + d + "/a/y.iso\r\n", y);
    take("a blank line first, lines ended by LF alone", "\nfile://" + d + "/a/y.iso\n", y);
    take("the last line unended", "file://" + d + "/a/y.iso", y);
    refuse("comments only", "# one\r\n#two\r\n");
    refuse("the first URL refused, not the second taken", "file:tmp/y.iso\r\nfile://" + d + "/a/y.iso\r\n");

#ifdef Q_OS_WIN
    refuse("an encoded backslash in a name (Windows)", "file:///C:/a/b%5Cy.iso\r\n");
    refuse("no drive (Windows)", "file:///a/y.iso\r\n");
    refuse("a drive without its root, from its working folder (Windows)", "file:///C:y.iso\r\n");
    refuse("a drive alone (Windows)", "file:///C:\r\n");
    refuse("a dot segment above the drive (Windows)", "file:///C:/../y.iso\r\n");
    refuse("the old form C| (Windows)", "file:///C|/a/y.iso\r\n");
#else
    take("an encoded backslash is a name's (POSIX)", "file:///a/b%5Cy.iso\r\n", QStringLiteral("/a/b\\y.iso"));
    take("a dot segment above the root is dropped (POSIX)", "file:///../a/y.iso\r\n", y);
    refuse("a UNC path after dot segments (POSIX)", "file:///..//evil/share/disc.iso\r\n");
#endif
}

void tst_DesktopHandover::urlOfADrop()
{
    QFETCH(QByteArray, uriList);
    QFETCH(QString, taken);
    const platform::NameText image = ImageFromDrop(UriListDrop(uriList));
    QCOMPARE(image.text, taken);
    QVERIFY(image.exact);
}

#ifdef Q_OS_UNIX
namespace {

// Names in a folder of the test's, by their bytes: some are not UTF-8 (0xE9, and a folder 0xFF); one is
// U+FFFD itself, which those decode to.
void AddNameBytesRows()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("exact");
    QTest::newRow("byte 0xE9 (POSIX)") << QByteArray("/tmp/d/\xE9.iso") << false;
    QTest::newRow("byte 0xFF in its folder's name (POSIX)") << QByteArray("/tmp/d/\xFF/disc.iso") << false;
    QTest::newRow("a true U+FFFD name (POSIX)") << QByteArray("/tmp/d/\xEF\xBF\xBD.iso") << true;
}

} // namespace

void tst_DesktopHandover::commandLineNameFromItsBytes_data()
{
    AddNameBytesRows();
}

// As main() hands over argv once QApplication has taken its own options.
void tst_DesktopHandover::commandLineNameFromItsBytes()
{
    QFETCH(QByteArray, path);
    QFETCH(bool, exact);
    char program[] = "velmor-gui";
    char* argv[] = {program, path.data(), nullptr};
    const CommandLine line = ReadCommandLine(platform::ArgumentNames(2, argv));
    QCOMPARE(int(line.action), int(CommandLine::Run));
    QCOMPARE(line.image.text, QFile::decodeName(path));
    QCOMPARE(line.image.exact, exact);
}

void tst_DesktopHandover::dropNameFromItsBytes_data()
{
    AddNameBytesRows();
}

// As a file manager offers a file: the name's own bytes, percent-encoded.
void tst_DesktopHandover::dropNameFromItsBytes()
{
    QFETCH(QByteArray, path);
    QFETCH(bool, exact);
    QMimeData data;
    data.setData("text/uri-list", "file://" + path.toPercentEncoding("/") + "\r\n");
    const platform::NameText image = ImageFromDrop(data);
    QCOMPARE(image.text, QFile::decodeName(path));
    QCOMPARE(image.exact, exact);
}
#endif

QTEST_GUILESS_MAIN(tst_DesktopHandover)
#include "tst_desktop_handover.moc"
