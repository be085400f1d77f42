/*
 * Checks, from tables of rows, how the path of an image becomes one that a tool with an ANSI
 * command line can read, and what is said when it cannot. One table asks only whether a path needs
 * its short form. The other two put a code page and an answer about the short form into a
 * ToolPathReading and hand it to PathTheToolReads, whose variant holds either the path or a
 * Failure. What a system would answer, and whether the host is Windows or wine, are columns of the
 * rows, so a row for one host can run on the other.
 */
#include "launch/ansi_tool_path.h"

#include <QtTest>

#include <optional>

using launch::CommandLineKind;
using MaybeShortPath = std::optional<platform::ShortPath>;
// Lets QTest carry the type in a column: addColumn and QFETCH must name the same type. An empty
// MaybeShortPath means that the reading holds no answer about a short form.
Q_DECLARE_METATYPE(MaybeShortPath)
Q_DECLARE_METATYPE(CommandLineKind)

namespace {

// longFormKept stays as platform::ShortPath makes it; the rows that turn on it set it themselves
// afterwards.
platform::ShortPath ShortForm(const QString& path, bool sameFile = true)
{
    platform::ShortPath shortPath;
    shortPath.path = path;
    shortPath.sameFile = sameFile;
    return shortPath;
}

// The path of wine's drive Z: of characters characters, ASCII all through.
QString LongPath(int characters)
{
    // The start has 10 characters and the ending 4, so LongPath(259) gets 245 letters between
    // them. A length below 14 cannot be met.
    const QString start = QStringLiteral("Z:\\home\\u\\");
    return start + QString(characters - start.size() - 4, u'a') + QStringLiteral(".iso");
}

} // namespace

// QtTest runs each slot once for every row of the slot with the same name and _data at its end, so
// the two names of a pair must change together.
class tst_AnsiToolPath : public QObject {
    Q_OBJECT
private slots:
    void needsShortForm_data();
    void needsShortForm();
    void pathTheToolReads_data();
    void pathTheToolReads();
    void whyNot_data();
    void whyNot();
};

void tst_AnsiToolPath::needsShortForm_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("codePage");
    QTest::addColumn<bool>("needs");
    QTest::newRow("ASCII") << QStringLiteral("C:\\images\\disc.iso") << 1252 << false;
    QTest::newRow("é, which 1252 has") << QStringLiteral("C:\\images\\café.iso") << 1252 << false;
    QTest::newRow("ł, which 1252 lacks") << QStringLiteral("C:\\images\\łódź.iso") << 1252 << true;
    QTest::newRow("ł, which 1250 has") << QStringLiteral("C:\\images\\łódź.iso") << 1250 << false;
    // Code page 1252 lacks U+FF02, but a best-fit conversion would make an ASCII quotation mark of
    // it, which can end a quoted argument. It has to count as a lacking letter.
    QTest::newRow("a full-width quotation mark") << QStringLiteral("C:\\x\uFF02 y.iso") << 1252 << true;
    // MAX_PATH, 260, counts the closing null, so 259 characters are the longest that fit. Both
    // paths are ASCII, which leaves the length alone to decide.
    QTest::newRow("259 characters") << LongPath(259) << 1252 << false;
    QTest::newRow("260 characters, MAX_PATH") << LongPath(260) << 1252 << true;
}

// Only the code page and the length count here: é in 1252 needs no short form, although under wine
// PathTheToolReads is expected to take one when no answer says that the letter is kept.
void tst_AnsiToolPath::needsShortForm()
{
    QFETCH(QString, path);
    QFETCH(int, codePage);
    QFETCH(bool, needs);
    QCOMPARE(launch::NeedsShortForm(path, codePage), needs);
}

void tst_AnsiToolPath::pathTheToolReads_data()
{
    QTest::addColumn<QString>("windowsPath");
    QTest::addColumn<CommandLineKind>("commandLine");
    QTest::addColumn<int>("codePage");
    QTest::addColumn<MaybeShortPath>("shortPath");
    QTest::addColumn<bool>("onWindows");
    QTest::addColumn<QString>("read");
    const QString polish = QStringLiteral("Z:\\home\\u\\łódź.iso");
    const QString polishShort = QStringLiteral("Z:\\home\\u\\__D_~SOK.ISO");
    // The short path is empty on purpose: a row that expects the long path with this answer cannot
    // pass by way of the short one.
    platform::ShortPath kept = ShortForm(QString());
    kept.longFormKept = true;
    platform::ShortPath notKept = ShortForm(polishShort);
    notKept.longFormKept = false;
    // Code page 1252 lacks ł and no short form is given, so only the wide command line can let
    // this path through.
    QTest::newRow("a wide tool reads any path") << polish << CommandLineKind::Wide << 1252 << MaybeShortPath() << false << polish;
    QTest::newRow("wine: an ASCII path") << QStringLiteral("Z:\\home\\u\\disc.iso") << CommandLineKind::Ansi << 1252
                                         << MaybeShortPath() << false << QStringLiteral("Z:\\home\\u\\disc.iso");
    QTest::newRow("wine: letters that the helper found kept") << polish << CommandLineKind::Ansi << 1250
                                                              << MaybeShortPath(kept) << false << polish;
    // Differs from the row before only in the helper's answer: path, code page 1250 and host are
    // the same, so the code page having every letter is not enough under wine.
    QTest::newRow("wine: letters not kept, its short form") << polish << CommandLineKind::Ansi << 1250
                                                            << MaybeShortPath(notKept) << false << polishShort;
    // Under wine, only the helper's answer says a letter that is not ASCII comes through, even one of the code page.
    QTest::newRow("wine: é without an answer, its short form")
        << QStringLiteral("Z:\\home\\u\\café.iso") << CommandLineKind::Ansi << 1252
        << MaybeShortPath(ShortForm(QStringLiteral("Z:\\home\\u\\CAF~1.ISO"))) << false << QStringLiteral("Z:\\home\\u\\CAF~1.ISO");
    QTest::newRow("Windows: é, which its code page has") << QStringLiteral("C:\\café.iso") << CommandLineKind::Ansi << 1252
                                                         << MaybeShortPath() << true << QStringLiteral("C:\\café.iso");
    // The same code page as for é above, but it lacks ł, so on Windows too the short form has to
    // step in.
    QTest::newRow("Windows: ł, its short form") << QStringLiteral("C:\\łódź.iso") << CommandLineKind::Ansi << 1252
                                                << MaybeShortPath(ShortForm(QStringLiteral("C:\\ODZ~1.ISO"))) << true
                                                << QStringLiteral("C:\\ODZ~1.ISO");
    QTest::newRow("259 characters") << LongPath(259) << CommandLineKind::Ansi << 1252 << MaybeShortPath() << false << LongPath(259);
    QTest::newRow("260 characters, its short form")
        << LongPath(260) << CommandLineKind::Ansi << 1252 << MaybeShortPath(ShortForm(QStringLiteral("Z:\\home\\u\\AAAA~1.ISO")))
        << false << QStringLiteral("Z:\\home\\u\\AAAA~1.ISO");
    // 3 characters of drive and 256 letters make 259, the longest short form that still fits;
    // whyNot has the row with one letter more.
    QTest::newRow("a short form of 259 characters")
        << LongPath(270) << CommandLineKind::Ansi << 1252 << MaybeShortPath(ShortForm("Z:\\" + QString(256, u'A')))
        << false << "Z:\\" + QString(256, u'A');
}

void tst_AnsiToolPath::pathTheToolReads()
{
    QFETCH(QString, windowsPath);
    QFETCH(CommandLineKind, commandLine);
    QFETCH(int, codePage);
    QFETCH(MaybeShortPath, shortPath);
    QFETCH(bool, onWindows);
    QFETCH(QString, read);
    launch::ToolPathReading reading;
    reading.commandLine = commandLine;
    reading.ansiCodePage = codePage;
    reading.shortPath = shortPath;
    // The first argument matches none of the expected paths: the result must come from windowsPath
    // or from the short form.
    const auto path = launch::PathTheToolReads(QStringLiteral("/home/u/image.iso"), windowsPath, reading,
                                               onWindows ? launch::ToolHost::Windows : launch::ToolHost::Wine);
    // Asks the variant before std::get, which throws on the wrong alternative. A failed check
    // leaves the slot, so the comparison below finds a QString.
    QVERIFY2(std::holds_alternative<QString>(path),
             qPrintable(std::holds_alternative<platform::Failure>(path) ? std::get<platform::Failure>(path).why : QString()));
    QCOMPARE(std::get<QString>(path), read);
}

void tst_AnsiToolPath::whyNot_data()
{
    QTest::addColumn<QString>("windowsPath");
    QTest::addColumn<int>("codePage");
    QTest::addColumn<MaybeShortPath>("shortPath");
    QTest::addColumn<bool>("onWindows");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QStringList>("unsaid");
    const QString polish = QStringLiteral("Z:\\home\\u\\łódź.iso");
    const QString fsutil = QStringLiteral("fsutil 8dot3name");
    // The path is short and the host is wine, so advice on a shorter path or on Windows' fsutil
    // would mislead; the unsaid column keeps both out.
    QTest::newRow("wine: no short form") << polish << 1252 << MaybeShortPath() << false
                                         << QStringList {"code page 1252", "ł (U+0142)", "no short name", "Rename the image"}
                                         << QStringList {fsutil, "shorter path"};
    QTest::newRow("Windows: no short form, which can be turned on")
        << QStringLiteral("C:\\łódź.iso") << 1252 << MaybeShortPath() << true
        << QStringList {"ł (U+0142)", fsutil} << QStringList {};
    // The short form is the long path itself, with ł still in it, so it helps no more than having
    // none.
    QTest::newRow("a short form that is not ASCII") << polish << 1252 << MaybeShortPath(ShortForm(polish)) << false
                                                    << QStringList {"no short name (8.3) in ASCII"} << QStringList {};
    // DECOY.ISO is ASCII and short enough; sameFile being false is all that rules it out.
    QTest::newRow("a short form that opens another file")
        << polish << 1252 << MaybeShortPath(ShortForm(QStringLiteral("Z:\\home\\u\\DECOY.ISO"), false)) << false
        << QStringList {"Z:\\home\\u\\DECOY.ISO opens another file"} << QStringList {};
    QTest::newRow("the short form could not be asked for")
        << polish << 1252 << MaybeShortPath(platform::Unanswered(QStringLiteral("wine did not answer"))) << false
        << QStringList {"could not be asked for: wine did not answer"} << QStringList {};
    QTest::newRow("no drive of wine's") << QStringLiteral("\\\\?\\unix\\srv\\łódź.iso") << 1252 << MaybeShortPath() << false
                                        << QStringList {"none of wine's drives"} << QStringList {};
    // 3 and 257 characters make 260, one too many. Every letter is ASCII, so the length is to
    // blame and renaming the image must not be advised.
    QTest::newRow("a short form of 260 characters")
        << LongPath(270) << 1252 << MaybeShortPath(ShortForm("Z:\\" + QString(257, u'A'))) << false
        << QStringList {"still has 260 characters", "The path has 270 characters", "shorter path"}
        << QStringList {"Rename the image"};
#ifndef Q_OS_WIN
    // A letter that iconv keeps in the code page, decomposed, and that wine does not bring through as it is.
    platform::ShortPath notKept = ShortForm(QString());
    // With an empty short path and the long form not kept, neither way is left. No single letter
    // is lacking from the code page, so the reason must not name one by its U+ number.
    notKept.longFormKept = false;
    QTest::newRow("wine: letters of the code page that wine changes (POSIX)")
        << QStringLiteral("Z:\\home\\u\\Việt.iso") << 1258 << MaybeShortPath(notKept) << false
        << QStringList {"through which wine does not bring every letter", "with ASCII letters only"} << QStringList {"U+"};
#endif
}

// Why the tool cannot read the image's path: what lacks, why there is no way round it, and what to do.
void tst_AnsiToolPath::whyNot()
{
    QFETCH(QString, windowsPath);
    QFETCH(int, codePage);
    QFETCH(MaybeShortPath, shortPath);
    QFETCH(bool, onWindows);
    QFETCH(QStringList, said);
    QFETCH(QStringList, unsaid);
    // commandLine is left at its default. A wide tool is expected to read any path, so these rows
    // need that default to be something other than Wide.
    launch::ToolPathReading reading;
    reading.ansiCodePage = codePage;
    reading.shortPath = shortPath;
    const auto path = launch::PathTheToolReads(QStringLiteral("/home/u/łódź.iso"), windowsPath, reading,
                                               onWindows ? launch::ToolHost::Windows : launch::ToolHost::Wine);
    QVERIFY(std::holds_alternative<platform::Failure>(path));
    const platform::Failure& failure = std::get<platform::Failure>(path);
    // The failure names the image by the path given first, not by windowsPath, and with the
    // separators of the platform that the test runs on.
    QVERIFY2(failure.what.contains(QDir::toNativeSeparators(QStringLiteral("/home/u/łódź.iso"))), qPrintable(failure.what));
    // Rows give fragments, not whole sentences, so the wording around them may change. Both texts
    // go into one arg() call, so a %1 or %2 inside them is not filled in again.
    for (const QString& words : said)
        QVERIFY2(failure.why.contains(words), qPrintable(QStringLiteral("no \"%1\" in: %2").arg(words, failure.why)));
    // An empty list checks nothing: such a row makes no claim about what is left out.
    for (const QString& words : unsaid)
        QVERIFY2(!failure.why.contains(words), qPrintable(QStringLiteral("\"%1\" in: %2").arg(words, failure.why)));
}

// The class is defined in a .cpp file, so the moc output has to be included after it for its slots
// to be found.
QTEST_MAIN(tst_AnsiToolPath)
#include "tst_ansi_tool_path.moc"
