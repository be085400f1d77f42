/*
 * Covers the way from Unix paths to the names Windows programs under wine can open, along with
 * finding the prefix, reading its drives, and judging a program's own path. Everything is given as
 * plain strings and lists, so neither wine, the environment nor the disk is consulted. WinePath
 * answers with either a form or a refusal, and the tests for each fail with the other's text if
 * the wrong one comes. The drive lists written out for those tests are of the type WineDrivesOf
 * returns, which has its own test.
 */
#include "launch/wine_path.h"

#include <QtTest>

using launch::WineDrive;
using launch::WinePath;
using launch::WinePathRefusal;
using platform::DosDevice;

using DosDevices = std::optional<QList<DosDevice>>;
Q_DECLARE_METATYPE(DosDevices)

// The form of a Unix path that a Windows program under wine opens as the very same file. Each row's
// form was seen to open the file itself, and each refusal to fail, in a real Windows program under
// wine 8 (the e2e wine check runs some of them again).
class tst_WinePath : public QObject {
    Q_OBJECT
private slots:
    void form_data();
    void form();
    void refusal_data();
    void refusal();
    void prefix_data();
    void prefix();
    void drives_data();
    void drives();
    void programPath_data();
    void programPath();
};

namespace {

// Z: holds every absolute path, so a path inside drive_c can be named through either drive and the
// choice between them matters.
const QList<WineDrive> Usual {{u'C', "/home/u/.wine/drive_c"}, {u'Z', "/"}};

} // namespace

void tst_WinePath::form_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QList<WineDrive>>("drives");
    QTest::addColumn<QString>("form");
    QTest::newRow("on Z:") << "/home/u/My Images/disc.gcm" << Usual << R"(Z:\home\u\My Images\disc.gcm)";
    QTest::newRow("non-ASCII and shell characters")
        << "/Bilder/Größe & $(x) 'q' 日本.iso" << Usual << R"(Z:\Bilder\Größe & $(x) 'q' 日本.iso)";
    QTest::newRow("a colon, which wine keeps in the name") << "/i/Disc: Part 1.iso" << Usual << R"(Z:\i\Disc: Part 1.iso)";
    // Both / and /home/u/.wine/drive_c lead to the file. The longer folder is taken off, leaving
    // games/disc.iso, and C: is put in front.
    QTest::newRow("inside drive C: the longest folder wins")
        << "/home/u/.wine/drive_c/games/disc.iso" << Usual << R"(C:\games\disc.iso)";
    // The closing slash must not turn up as a second separator, and the letter d comes out as a
    // capital.
    QTest::newRow("drive folder given with its closing slash")
        << "/mnt/images/disc.iso" << QList<WineDrive> {{u'd', "/mnt/images/"}, {u'Z', "/"}} << R"(D:\disc.iso)";
    // As text, /mnt/images is the beginning of /mnt/images2, but the match has to end at a folder
    // boundary, so D: does not apply.
    QTest::newRow("a folder that only begins like a drive's")
        << "/mnt/images2/disc.iso" << QList<WineDrive> {{u'D', "/mnt/images"}, {u'Z', "/"}} << R"(Z:\mnt\images2\disc.iso)";
    // Z: is not taken for the root by its letter; its folder has to hold the path like that of any
    // other drive.
    QTest::newRow("Z: elsewhere, another drive leads there")
        << "/data/disc.iso" << QList<WineDrive> {{u'Z', "/home/other"}, {u'E', "/data"}} << R"(E:\disc.iso)";
    // The last resort: the whole Unix path is put behind the unix prefix, with its slashes turned
    // round.
    QTest::newRow("no drive leads there") << "/data/disc.iso" << QList<WineDrive> {{u'Z', "/home/other"}}
                                          << R"(\\?\unix\data\disc.iso)";
    // This form already begins with \\?\, so the device name needs nothing more.
    QTest::newRow("no drive at all, a DOS device name") << "/data/nul.iso" << QList<WineDrive>() << R"(\\?\unix\data\nul.iso)";
    QTest::newRow("DOS device name") << "/i/nul.iso" << Usual << R"(\\?\Z:\i\nul.iso)";
    QTest::newRow("DOS device name in capitals, no extension") << "/i/AUX" << Usual << R"(\\?\Z:\i\AUX)";
    QTest::newRow("COM port") << "/i/com1.iso" << Usual << R"(\\?\Z:\i\com1.iso)";
    // Blanks between the name and the dot do not count, so "lpt1 " is still the device.
    QTest::newRow("device name with blanks before the dot") << "/i/lpt1 .iso" << Usual << R"(\\?\Z:\i\lpt1 .iso)";
    QTest::newRow("console input") << "/i/CONIN$" << Usual << R"(\\?\Z:\i\CONIN$)";
    // Each part of the path is checked, not just the file name.
    QTest::newRow("a folder named as a device") << "/i/con/disc.iso" << Usual << R"(\\?\Z:\i\con\disc.iso)";
    QTest::newRow("COM0 is no device") << "/i/com0.iso" << Usual << R"(Z:\i\com0.iso)";
    // The whole name before the dot is compared: "console" is not "con".
    QTest::newRow("a longer name that begins as one") << "/i/console.iso" << Usual << R"(Z:\i\console.iso)";
    QTest::newRow("trailing dot") << "/i/dot.iso." << Usual << R"(\\?\Z:\i\dot.iso.)";
    QTest::newRow("trailing blank") << "/i/blank.iso " << Usual << R"(\\?\Z:\i\blank.iso )";
    QTest::newRow("folder with a trailing dot") << "/i/v1./disc.iso" << Usual << R"(\\?\Z:\i\v1.\disc.iso)";
    // Text that does not begin with a slash is passed through unchanged, so an option such as T
    // can go through the same function as the paths.
    QTest::newRow("not absolute: as it is") << "disc.gcm" << Usual << "disc.gcm";
    QTest::newRow("an option letter") << "T" << Usual << "T";
    QTest::newRow("empty") << "" << Usual << "";
}

void tst_WinePath::form()
{
    QFETCH(QString, path);
    QFETCH(QList<WineDrive>, drives);
    QFETCH(QString, form);
    const auto answer = WinePath(path, drives);
    // Asking first gives a readable failure, where std::get on the wrong alternative would throw.
    if (const auto* refusal = std::get_if<WinePathRefusal>(&answer))
        QFAIL(qPrintable("refused: " + refusal->reason));
    QCOMPARE(std::get<QString>(answer), form);
}

void tst_WinePath::refusal_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    QTest::newRow("backslash, which would split the name")
        << R"(/i/a\b.iso)" << R"(Its path holds a backslash (\), which Windows programs read as a folder separator.)";
    QTest::newRow("double quote") << R"(/i/My "Disc".iso)"
                                  << "Its path holds the character \", which Windows does not allow in file names.";
    QTest::newRow("star in a folder") << "/i/*/disc.iso" << "Its path holds the character *, which Windows does not allow in file names.";
    QTest::newRow("question mark") << "/i/disc?.iso" << "Its path holds the character ?, which Windows does not allow in file names.";
    QTest::newRow("less than") << "/i/<disc.iso" << "Its path holds the character <, which Windows does not allow in file names.";
    QTest::newRow("greater than") << "/i/disc>.iso" << "Its path holds the character >, which Windows does not allow in file names.";
    QTest::newRow("pipe") << "/i/a|b.iso" << "Its path holds the character |, which Windows does not allow in file names.";
    // A control character cannot be shown in a message, so its decimal code is given instead.
    QTest::newRow("tab") << "/i/a\tb.iso" << "Its path holds a control character (code 9).";
    // The path would lead to /disc.iso, but it is refused rather than shortened.
    QTest::newRow("a .. folder") << "/i/../disc.iso" << "Its path holds \"..\" as a folder name.";
    QTest::newRow("forbidden even where no drive leads") << "/nowhere/a|b.iso"
                                                         << "Its path holds the character |, which Windows does not allow in file names.";
}

void tst_WinePath::refusal()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    const auto answer = WinePath(path, Usual);
    if (const auto* form = std::get_if<QString>(&answer))
        QFAIL(qPrintable("not refused: " + *form));
    QCOMPARE(std::get<WinePathRefusal>(answer).reason, reason);
}

void tst_WinePath::prefix_data()
{
    QTest::addColumn<QString>("prefixVariable");
    QTest::addColumn<QString>("homeVariable");
    QTest::addColumn<QString>("prefix");
    const QString account = "/home/account";
    // HOME is set as well, to show that WINEPREFIX goes before it and is taken as it is, without
    // "/.wine".
    QTest::newRow("WINEPREFIX set") << "/srv/prefix" << "/home/u" << "/srv/prefix";
    QTest::newRow("HOME set") << "" << "/home/u" << "/home/u/.wine";
    QTest::newRow("HOME with a closing slash") << "" << "/home/u/" << "/home/u/.wine";
    QTest::newRow("HOME empty: the account's home, as wine takes it") << "" << "" << account + "/.wine";
}

void tst_WinePath::prefix()
{
    QFETCH(QString, prefixVariable);
    QFETCH(QString, homeVariable);
    QFETCH(QString, prefix);
    QCOMPARE(launch::WinePrefixOf({prefixVariable, homeVariable, "/home/account", {}}), prefix);
}

void tst_WinePath::drives_data()
{
    QTest::addColumn<DosDevices>("dosdevices");
    QTest::addColumn<QList<WineDrive>>("drives");
    // No list, for a prefix that does not exist yet, gives the Z: drive. A list without any usable
    // entry gives no drives, as the last row shows.
    QTest::newRow("a prefix not made yet: Z: at /") << DosDevices() << QList<WineDrive> {{u'Z', "/"}};
    // Just c: and z: remain: c:: and com1 are not a letter with one colon, and e: has an empty
    // target.
    QTest::newRow("drives, raw devices and links that lead to no folder")
        << DosDevices(QList<DosDevice> {{"c:", "/p/drive_c"}, {"c::", ""}, {"com1", ""}, {"e:", ""}, {"z:", "/"}})
        << QList<WineDrive> {{u'C', "/p/drive_c"}, {u'Z', "/"}};
    // Unix file names differ by case, so D: and d: can stand side by side; the small one counts,
    // and its letter is reported as a capital.
    QTest::newRow("a name in capitals is none of wine's")
        << DosDevices(QList<DosDevice> {{"D:", "/elsewhere"}, {"d:", "/names"}})
        << QList<WineDrive> {{u'D', "/names"}};
    QTest::newRow("a letter that is no ASCII letter") << DosDevices(QList<DosDevice> {{"é:", "/x"}, {"1:", "/y"}})
                                                    << QList<WineDrive> {};
}

void tst_WinePath::drives()
{
    QFETCH(DosDevices, dosdevices);
    QFETCH(QList<WineDrive>, drives);
    const QList<WineDrive> read = launch::WineDrivesOf(dosdevices);
    // Comes before the loop, so that a shorter result fails here instead of being read past its
    // end. The loop compares by position, so the order of the drives is tested too.
    QCOMPARE(read.size(), drives.size());
    for (qsizetype i = 0; i < drives.size(); ++i) {
        QCOMPARE(read[i].letter, drives[i].letter);
        QCOMPARE(read[i].folder, drives[i].folder);
    }
}

// Wine takes a program's path in the plain form only.
void tst_WinePath::programPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a plain path") << "/opt/velmor/velmor13f.exe" << "";
    QTest::newRow("blanks and letters of every kind") << "/opt/Mein Ordner ÄÖÜ/velmor13f.exe" << "";
    QTest::newRow("a folder ending in a dot")
        << "/opt/dot./velmor13f.exe"
        << "Its path holds the name \"dot.\", which wine would read as another name or as a device when it starts a program.";
    QTest::newRow("a folder ending in a blank")
        << "/opt/blank /velmor13f.exe"
        << "Its path holds the name \"blank \", which wine would read as another name or as a device when it starts a program.";
    QTest::newRow("a folder that is a DOS device")
        << "/opt/aux/velmor13f.exe"
        << "Its path holds the name \"aux\", which wine would read as another name or as a device when it starts a program.";
    // The wording is the one WinePath gives for an image with a backslash.
    QTest::newRow("a backslash") << R"(/opt/back\slash/velmor13f.exe)"
                                 << R"(Its path holds a backslash (\), which Windows programs read as a folder separator.)";
}

void tst_WinePath::programPath()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    const std::optional<WinePathRefusal> refusal = launch::WhyWineCannotRunFrom(path);
    // An empty column stands for a path that wine can run from.
    QCOMPARE(refusal ? refusal->reason : QString(), reason);
}

QTEST_APPLESS_MAIN(tst_WinePath)
#include "tst_wine_path.moc"
