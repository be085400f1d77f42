#include "platform/program_directory.h"

#include "standin_record.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <cstdio>
#include <unistd.h>
#endif

// The program's own folder, where the tool and Credits.txt are looked for, the user's data folder, where
// the tool is looked for next, and the paths of their files.
class tst_ProgramDirectory : public QObject {
    Q_OBJECT
private slots:
    void fileBesideTheProgramKeepsTheRootSeparator_data();
    void fileBesideTheProgramKeepsTheRootSeparator();
    void inTheSystemsOwnForm();
    void userDataDirectory_data();
    void userDataDirectory();
#ifdef Q_OS_LINUX
    void fromItsBytes_data();
    void fromItsBytes();
#endif

private:
    // Folders that the user's data folder is resolved through.
    QTemporaryDir m_folders;
};

using Why = platform::UnusedDataHome::Why;
Q_DECLARE_METATYPE(std::optional<Why>)

void tst_ProgramDirectory::fileBesideTheProgramKeepsTheRootSeparator_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("tool");
#ifdef Q_OS_WIN
    QTest::newRow("folder (Windows)") << R"(C:\Tools)" << R"(C:\Tools\velmor13f.exe)";
    QTest::newRow("root of a drive (Windows)") << R"(C:\)" << R"(C:\\velmor13f.exe)";
#else
    QTest::newRow("folder (POSIX)") << "/opt/v" << "/opt/v/velmor13f.exe";
    QTest::newRow("root (POSIX)") << "/" << "//velmor13f.exe";
#endif
}

void tst_ProgramDirectory::fileBesideTheProgramKeepsTheRootSeparator()
{
    QFETCH(QString, directory);
    QFETCH(QString, tool);
    QCOMPARE(platform::ProgramFilePath(directory, "velmor13f.exe"), tool);
}

void tst_ProgramDirectory::inTheSystemsOwnForm()
{
    // std::get throws if the result holds another alternative than a path, so a failed lookup
    // can't pass as an empty folder.
    const QString directory = std::get<QString>(platform::ProgramDirectory());
#ifdef Q_OS_WIN
    QVERIFY2(directory.size() > 3 && directory.at(1) == u':' && directory.at(2) == u'\\', qPrintable(directory));
    QVERIFY2(!directory.contains(u'/') && !directory.endsWith(u'\\'), qPrintable(directory));
#else
    // The root folder itself would fail here, since it ends with a slash; the test program has to
    // sit in a folder below it.
    QVERIFY2(directory.startsWith(u'/') && !directory.endsWith(u'/'), qPrintable(directory));
#endif
    // Joining the running test's own file name to the folder must lead to an existing file, which
    // ties the result to this program and not just to a well-formed path.
    QVERIFY(QFileInfo::exists(platform::ProgramFilePath(directory, QFileInfo(QCoreApplication::applicationFilePath()).fileName())));
}

// The environment that a row sets, unset where it holds no value; the folder the user's data folder is then,
// and why XDG_DATA_HOME is passed over, where it is.
void tst_ProgramDirectory::userDataDirectory_data()
{
    QTest::addColumn<QByteArrayList>("variables");
    QTest::addColumn<QByteArrayList>("values");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<std::optional<Why>>("passedOver");
    // Holds no reason: XDG_DATA_HOME was used, or was unset or empty, and neither of the last two
    // counts as passed over.
    const std::optional<Why> taken;
#ifdef Q_OS_WIN
    // The part that stays on the machine, not the roaming one.
    QTest::newRow("the local application data folder (Windows)")
        << QByteArrayList {} << QByteArrayList {} << qEnvironmentVariable("LOCALAPPDATA") + "\\velmor-gui" << taken;
#else
    // Values match these names by position. XDG_DATA_HOME has to stay first, because
    // userDataDirectory() compares the reported bytes with values[0].
    const QByteArrayList both {"XDG_DATA_HOME", "HOME"};
    const std::optional<Why> notUtf8 = Why::NotUtf8, notFullPath = Why::NotFullPath;
    QTest::newRow("XDG_DATA_HOME (POSIX)") << both << QByteArrayList {"/data/u", "/home/u"} << "/data/u/velmor-gui"
                                           << taken;
    QTest::newRow("XDG_DATA_HOME with a closing slash (POSIX)")
        << both << QByteArrayList {"/data/u/", "/home/u"} << "/data/u/velmor-gui" << taken;
    // {} makes a null QByteArray, which unsets the variable, while "" in the next row is empty but
    // not null and sets it to an empty value.
    QTest::newRow("XDG_DATA_HOME unset: under HOME (POSIX)")
        << both << QByteArrayList {{}, "/home/u"} << "/home/u/.local/share/velmor-gui" << taken;
    QTest::newRow("XDG_DATA_HOME empty: under HOME (POSIX)")
        << both << QByteArrayList {"", "/home/u"} << "/home/u/.local/share/velmor-gui" << taken;
    QTest::newRow("XDG_DATA_HOME relative, which names the working folder: ignored, and why (POSIX)")
        << both << QByteArrayList {"data", "/home/u"} << "/home/u/.local/share/velmor-gui" << notFullPath;
    // 0xE9 opens a three-byte sequence in UTF-8, and nothing follows it here, so the value can't
    // be decoded.
    QTest::newRow("XDG_DATA_HOME not UTF-8: ignored, and why (POSIX)")
        << both << QByteArrayList {"/data/\xE9", "/home/u"} << "/home/u/.local/share/velmor-gui" << notUtf8;
    QTest::newRow("HOME at the root (POSIX)") << both << QByteArrayList {{}, "/"} << "/.local/share/velmor-gui"
                                              << taken;
    // HOME is relative as well, so no folder is left to fall back on; the reason reported is still
    // the one for XDG_DATA_HOME.
    QTest::newRow("neither a full path: none (POSIX)") << both << QByteArrayList {"data", "u"} << QString()
                                                       << notFullPath;
    QTest::newRow("neither set: none (POSIX)") << both << QByteArrayList {{}, {}} << QString() << taken;
    // Wine refuses a tool whose path holds "." or "..", and the user may not be able to change the variable.
    QVERIFY(QDir().mkpath(m_folders.filePath("data/velmor-gui")) && QDir().mkpath(m_folders.filePath("empty")));
    QVERIFY(QFile::link(m_folders.filePath("data"), m_folders.filePath("link")));
    // The temporary folder may itself be reached through a link, so rows that expect a resolved
    // path start from its canonical form.
    const QString real = QFileInfo(m_folders.path()).canonicalFilePath();
    const QByteArray base = QFile::encodeName(m_folders.path());
    // Traced: base/empty/../link becomes base/link, which points to base/data, where velmor-gui
    // exists.
    QTest::newRow("XDG_DATA_HOME through \"..\" and a link: resolved (POSIX)")
        << both << QByteArrayList {base + "/empty/../link", "/home/u"} << real + "/data/velmor-gui" << taken;
    QTest::newRow("XDG_DATA_HOME with \".\", no velmor-gui in it yet: the folder above resolved (POSIX)")
        << both << QByteArrayList {base + "/./empty/", "/home/u"} << real + "/empty/velmor-gui" << taken;
    // "none" doesn't exist, so its ".." can't be resolved on disk. The expected path therefore
    // starts from m_folders.path() and not from the canonical form.
    QTest::newRow("HOME through \"..\" where nothing is: as given (POSIX)")
        << both << QByteArrayList {{}, base + "/none/../u"} << m_folders.path() + "/none/../u/.local/share/velmor-gui"
        << taken;
#endif
}

void tst_ProgramDirectory::userDataDirectory()
{
    QFETCH(QByteArrayList, variables);
    QFETCH(QByteArrayList, values);
    QFETCH(QString, folder);
    // An optional keeps a variable that was unset apart from one that was set but empty, so each
    // is restored as it was.
    QList<std::optional<QByteArray>> saved;
    for (qsizetype i = 0; i < variables.size(); ++i) {
        saved << (qEnvironmentVariableIsSet(variables[i]) ? std::optional(qgetenv(variables[i])) : std::nullopt);
        if (values[i].isNull())
            qunsetenv(variables[i]);
        else
            qputenv(variables[i], values[i]);
    }
    // Both calls read the environment, so they have to run between setting the variables and
    // restoring them.
    const QString found = platform::UserDataDirectory();
    const std::optional<platform::UnusedDataHome> unused = platform::UnusedDataHomeVariable();
    // Restored before the first QCOMPARE, which returns from the function on failure and would
    // otherwise leave the row's values to later tests.
    for (qsizetype i = 0; i < variables.size(); ++i) {
        if (saved[i])
            qputenv(variables[i], *saved[i]);
        else
            qunsetenv(variables[i]);
    }
    QCOMPARE(found, folder);
    QFETCH(std::optional<Why>, passedOver);
    QCOMPARE(unused ? std::optional(unused->why) : std::nullopt, passedOver);
    // The value is reported as raw bytes, so even one that isn't UTF-8 comes back unchanged.
    if (unused)
        QCOMPARE(unused->bytes, values[0]);
}

#ifdef Q_OS_LINUX
void tst_ProgramDirectory::fromItsBytes_data()
{
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<bool>("starts");
    // C3 A9 is one letter in UTF-8; the next row's lone E9 is the same letter in Latin-1 and not
    // valid UTF-8.
    QTest::newRow("UTF-8 letters: the tool beside it") << QByteArray("v\xC3\xA9") << true;
    QTest::newRow("byte 0xE9 (Linux): refused, nothing starts") << QByteArray("v\xE9") << false;
}

// launch_driver, copied into a folder of that name with the stand-in beside it, is started through a
// link, as QProcess cannot name a folder that is not UTF-8.
void tst_ProgramDirectory::fromItsBytes()
{
    QFETCH(QByteArray, folder);
    QFETCH(bool, starts);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray root = QFile::encodeName(dir.path()) + '/';
    const QString built = QCoreApplication::applicationDirPath();
    const QString staging = dir.filePath(QStringLiteral("staging"));
    QVERIFY(QDir().mkdir(staging));
    QVERIFY2(QFile::copy(built + "/launch_driver", staging + "/launch_driver"), "no launch_driver beside the test");
    QVERIFY(QFile::copy(built + "/velmor13f.exe", staging + "/velmor13f.exe"));
    // The files are first copied under a plain name, then the folder is renamed by its bytes,
    // because a QString can't spell a lone 0xE9 for Qt's own file functions.
    QCOMPARE(::rename(QFile::encodeName(staging).constData(), (root + folder).constData()), 0);
    // Removes the folder by its bytes too. Declared after dir, the guard runs before dir is
    // cleaned up, and the files go first because rmdir needs an empty folder.
    const auto removeFolder = qScopeGuard([&] {
        for (const char* name : {"/launch_driver", "/velmor13f.exe"})
            ::unlink((root + folder + name).constData());
        ::rmdir((root + folder).constData());
    });
    // Where the folder's decoded name leads, a tool that must not start.
    const QString decoded = dir.filePath(QFile::decodeName(folder));
    // In the UTF-8 row the decoded name is the folder itself, so nothing is made. In the 0xE9 row
    // it is a different folder, and a driver that went through the decoded name would find a tool
    // there and leave a start in the record.
    if (!QFileInfo::exists(decoded)) {
        QVERIFY(QDir().mkdir(decoded));
        QVERIFY(QFile::copy(built + "/velmor13f.exe", decoded + "/velmor13f.exe"));
    }
    // No tool lies beside the link, so the driver has to work from the folder its file is really
    // in, not from the one the link is in.
    QCOMPARE(::symlink((root + folder + "/launch_driver").constData(), (root + "driver").constData()), 0);

    StandinRecord record;
    QProcess driver;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Lets the driver run on a machine without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    driver.setProcessEnvironment(environment);
    driver.start(dir.filePath(QStringLiteral("driver")), {QStringLiteral("/img/disc.gcm")});
    QVERIFY(driver.waitForFinished(30000));
    const QString said = QString::fromLocal8Bit(driver.readAllStandardError());
    if (starts) {
        QCOMPARE(driver.exitCode(), 0);
        // The driver has already ended here, but the tool is a process of its own, so its start is
        // waited for before the record is read.
        QVERIFY(record.waitForStarts(1));
        QCOMPARE(record.starts(), (QList<QStringList> {{"/img/disc.gcm", "T", "S", "g"}}));
    } else {
        // A start would have been the driver's only work, and it ended with the failure instead.
        QCOMPARE(driver.exitCode(), 1);
        QVERIFY2(said.contains(QLatin1String("not UTF-8")), qPrintable(said));
        // The message is expected to show the folder in decoded form, since the raw byte has no
        // exact QString.
        QVERIFY2(said.contains(QFile::decodeName(root + folder)), qPrintable(said));
        QCOMPARE(record.starts(), QList<QStringList>());
    }
}
#endif

QTEST_GUILESS_MAIN(tst_ProgramDirectory)
#include "tst_program_directory.moc"
