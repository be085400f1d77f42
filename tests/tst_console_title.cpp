/*
 * Checks two functions from the header against tables: ConsoleTitle, which joins a tool's name and
 * an image's name, and FileNameOf, which takes the last part of a path. QtTest calls each _data
 * slot first, then runs its namesake once per row, where QFETCH picks the columns by name and
 * type. The rows share no state, so their order is free.
 */
#include "launch/console_title.h"

#include <QtTest>

using launch::ConsoleTitle;
using launch::PathSeparators;

// Lets a test table hold this type; the macro must stand at global scope, ahead of the first use.
Q_DECLARE_METATYPE(PathSeparators)

// The console's title names the tool and the image, and whatever the image's name holds, it is text a
// terminal shows, never a sequence it obeys.
class tst_ConsoleTitle : public QObject {
    Q_OBJECT
private slots:
    void title_data();
    void title();
    void fileName_data();
    void fileName();
};

void tst_ConsoleTitle::title_data()
{
    QTest::addColumn<QString>("imageName");
    QTest::addColumn<QString>("title");
    const QString tool = QStringLiteral("velmor13f.exe – ");
    const QString replaced(QChar::ReplacementCharacter);
    QTest::newRow("plain") << "disc.iso" << tool + "disc.iso";
    QTest::newRow("blanks, quotes and letters of any script stay")
        << R"(My "Disc" & $(x) 'q' Größe 日本.iso)" << tool + R"(My "Disc" & $(x) 'q' Größe 日本.iso)";
    QTest::newRow("a letter beyond the BMP stays whole") << "𝄞.iso" << tool + "𝄞.iso";
    // Each control is replaced on its own, three for three, while the printable "]0;pwned" stays
    // as harmless text.
    QTest::newRow("ESC, BEL and DEL: an escape sequence that ends the title and sets another")
        << "a\x1b]0;pwned\x07\x7f.iso" << tool + "a" + replaced + "]0;pwned" + replaced + replaced + ".iso";
    QTest::newRow("C1 controls: CSI and ST as characters")
        << "a\u009b31m\u009c.iso" << tool + "a" + replaced + "31m" + replaced + ".iso";
    QTest::newRow("tab and line breaks become blanks")
        << "a\tb\nc\rd\u2028e.iso" << tool + "a b c d e.iso";
    // The leading blank merges into the one that ends the tool's part.
    QTest::newRow("a run of blanks, a leading one included, becomes one") << " a  \t b.iso" << tool + "a b.iso";
    QTest::newRow("a bidi override would show the name reversed")
        << "a\u202Eosi.exe" << tool + "a" + replaced + "osi.exe";
    // Joined from pieces because a string literal cannot name a lone surrogate.
    QTest::newRow("half a surrogate pair") << QStringLiteral("a") + QChar(0xD800) + QStringLiteral(".iso") << tool + "a" + replaced + ".iso";
#ifndef Q_OS_WIN
    // A Windows name is UTF-16, whose broken form is half a pair.
    QTest::newRow("bytes that are no UTF-8, as the file name decodes them (POSIX)")
        << QFile::decodeName("disc\xff\xfe.iso") << tool + "disc" + replaced + replaced + ".iso";
#endif
    QTest::newRow("80 characters stay whole") << QString(80, u'x') << tool + QString(80, u'x');
    // The limit counts code points of the image's name alone: 79 x and one 𝄞 make 80, though they
    // fill 81 QChars. A cut after 80 QChars would halve the pair.
    QTest::newRow("a longer name is cut after 80, with an ellipsis")
        << QString(79, u'x') + "𝄞" + QString(500, u'y') << tool + QString(79, u'x') + "𝄞…";
}

void tst_ConsoleTitle::title()
{
    QFETCH(QString, imageName);
    QFETCH(QString, title);
    QCOMPARE(ConsoleTitle("velmor13f.exe", imageName), title);
}

void tst_ConsoleTitle::fileName_data()
{
    QTest::addColumn<QString>("path");
    // Passed in rather than taken from the platform, so both conventions are tested everywhere.
    QTest::addColumn<PathSeparators>("separators");
    QTest::addColumn<QString>("name");
    QTest::newRow("a POSIX path") << "/home/u/disc.iso" << PathSeparators::Posix << "disc.iso";
    QTest::newRow("a backslash is a letter of a POSIX name")
        << "/home/u/a\\b.iso" << PathSeparators::Posix << "a\\b.iso";
    QTest::newRow("a Windows path") << "D:\\My Images\\disc.gcm" << PathSeparators::Windows << "disc.gcm";
    QTest::newRow("a Windows path with slashes")
        << "D:/Images\\sub/disc.gcm" << PathSeparators::Windows << "disc.gcm";
    QTest::newRow("a UNC path") << "\\\\server\\share\\disc.iso" << PathSeparators::Windows << "disc.iso";
}

void tst_ConsoleTitle::fileName()
{
    QFETCH(QString, path);
    QFETCH(PathSeparators, separators);
    QFETCH(QString, name);
    QCOMPARE(launch::FileNameOf(path, separators), name);
}

// No application object exists here, so the tested functions must work without one.
QTEST_APPLESS_MAIN(tst_ConsoleTitle)
#include "tst_console_title.moc"
