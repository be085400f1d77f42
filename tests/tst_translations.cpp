/*
 * Builds user-visible texts by calling the code that words them and compares them with the
 * expected German or English, after InstallTranslators has put translators on the running
 * application. Texts are translated at the moment they are asked for, so the translators must be
 * installed before a message is built; the German rows therefore carry functions instead of
 * strings. The translators are shared state of the application, and cleanup() takes them off again
 * so that a German row cannot colour the English row after it. A separate check reads the .ts file
 * as XML and looks for entries that are unfinished, empty or have other placeholders than their
 * source.
 */
#include "captions/translators.h"
#include "image/disc_header.h"
#include "platform/files/file_read_shared.h"
#include "launch/ansi_tool_path.h"
#include "launch/tool_folder.h"
#include "platform/files/native_name.h"
#include "launch/wine_loaders.h"
#include "launch/wine_path.h"
#ifndef Q_OS_WIN
#include "launch/terminal_failure.h"
#endif

#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <climits>
#include <functional>

using Message = std::function<QString()>;
// Lets QTest carry a Message in a data column. It is a function and not a QString because the data
// rows are set up before the test function installs German; a finished string would already be
// fixed in English.
Q_DECLARE_METATYPE(Message)

// The program's messages and Qt's own texts in the language of the locale, from the translations built
// into the program and Qt's beside it; English stays English.
class tst_Translations : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this by its name after each data row, not just once after each test function.
    void cleanup();
    void whatALocaleInstalls_data();
    void whatALocaleInstalls();
    void germanMessages_data();
    void germanMessages();
    void everyMessageHasItsGermanWords_data();
    void everyMessageHasItsGermanWords();

private:
    // Belongs to the object and not to the data function, because the copy made there is read
    // later by the test function. The folder goes away with the object.
    QTemporaryDir m_copies;
};

namespace {

// Asks for the text anew at each call, so the answer follows the translators installed at that
// moment. The result is dereferenced without a check: the call has to give a reason for a library.
QString WindowsLibrary()
{
    return *launch::WhyWineCannotStart({launch::WindowsFileKind::Library, launch::WindowsMachine::X86_64}, {});
}

// Looks the text up by its context and source, the two keys Qt files it under. When no installed
// translator has the pair, translate() returns the source, here "&Open", which is what the English
// rows expect.
QString QtOpenButton()
{
    return QCoreApplication::translate("QFileDialog", "&Open");
}

// Uses another context than the button above. Both strings must be spelled as in Qt's sources, or
// the lookup silently falls back to English.
QString QtCancelButton()
{
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

// One message element of a .ts file. The type is empty for a finished translation and otherwise
// holds the attribute's text, such as "unfinished".
struct TsMessage {
    QString context;
    QString source;
    QString translation;
    QString type;
};

// Walks the XML once, front to back, and fills the last message in the list as its child elements
// come by. A file that does not open and one that is not well-formed both give an empty list,
// which the caller must take as a failure.
QList<TsMessage> ReadTs(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<TsMessage> messages;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        // End tags, text and comments are passed over; readElementText() below has already moved
        // the reader to the end tag of the element it read.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // In a .ts file the name stands before the messages of its context, so the value is kept
        // and copied into each message until the next name replaces it.
        if (xml.name() == u"name")
            context = xml.readElementText();
        else if (xml.name() == u"message")
            messages << TsMessage {context, {}, {}, {}};
        else if (xml.name() == u"source" && !messages.isEmpty())
            messages.last().source = xml.readElementText();
        else if (xml.name() == u"translation" && !messages.isEmpty()) {
            // The attribute must be taken before the text: readElementText() moves the reader on
            // to the end tag, where the attributes are gone.
            messages.last().type = xml.attributes().value(QStringLiteral("type")).toString();
            // A translation with plural forms keeps them in child elements. Their text is joined
            // here; the default mode would raise a parse error at the first child and so empty the
            // whole result.
            messages.last().translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    // An error drops the messages read so far too, so that a truncated file cannot pass on the
    // strength of its first half.
    return xml.hasError() ? QList<TsMessage> {} : messages;
}

// Gives the placeholders in sorted order with repeats kept. "%2 of %1, %1" gives "%1", "%1", "%2",
// so a translation may change their order but may not drop, add or repeat one.
QStringList Placeholders(const QString& text)
{
    // Static, so the pattern is built once for the many messages. "%L1" and "%1" count as
    // different, since the L asks for the number in the locale's format.
    static const QRegularExpression placeholder(QStringLiteral("%L?[0-9]+"));
    QStringList found;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        found << match.captured();
    // Without the sort, a German sentence that merely names its parts in another order would be
    // reported.
    found.sort();
    return found;
}

} // namespace

void tst_Translations::cleanup()
{
    // The destructor of a QTranslator removes it from the application, so deleting is enough to
    // bring the source texts back. The search finds translators that are descendants of the
    // application object; one with another parent would stay installed.
    qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator*>());
}

// Each row names a locale, how many translators it should install and what three texts then read:
// one of the program's and two of Qt's own. The values of a row must follow the order and types of
// the columns.
void tst_Translations::whatALocaleInstalls_data()
{
    QTest::addColumn<QLocale>("locale");
    // Two for the German rows and none for English and C. The count catches a translator installed
    // for English that happens to change none of the three texts.
    QTest::addColumn<qsizetype>("installed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("cancel");
    const QString german = QStringLiteral("Es ist eine Windows-Bibliothek (eine DLL), kein Programm: Eine Bibliothek wird "
                                          "von den Programmen geladen, die sie verwenden, und kann weder von wine noch von "
                                          "Windows für sich allein gestartet werden.");
    const QString english = QStringLiteral("It is a Windows library (a DLL), not a program: a library is loaded by the "
                                           "programs that use it and cannot be started on its own, by wine or by Windows.");
    QTest::newRow("German (Germany)") << QLocale(QLocale::German, QLocale::Germany) << qsizetype(2) << german
                                      << "&Öffnen" << "Abbrechen";
    // Austria and Switzerland expect the same words as Germany.
    QTest::newRow("German (Austria), through plain German")
        << QLocale(QLocale::German, QLocale::Austria) << qsizetype(2) << german << "&Öffnen" << "Abbrechen";
    QTest::newRow("German (Switzerland), through plain German")
        << QLocale(QLocale::German, QLocale::Switzerland) << qsizetype(2) << german << "&Öffnen" << "Abbrechen";
    QTest::newRow("English (US)") << QLocale(QLocale::English, QLocale::UnitedStates) << qsizetype(0) << english
                                  << "&Open" << "Cancel";
    QTest::newRow("English (UK)") << QLocale(QLocale::English, QLocale::UnitedKingdom) << qsizetype(0) << english
                                  << "&Open" << "Cancel";
    // The C locale has to behave like English: nothing installed, source texts shown.
    QTest::newRow("C") << QLocale::c() << qsizetype(0) << english << "&Open" << "Cancel";
}

void tst_Translations::whatALocaleInstalls()
{
    QFETCH(QLocale, locale);
    QFETCH(qsizetype, installed);
    QFETCH(QString, message);
    QFETCH(QString, open);
    QFETCH(QString, cancel);

    // Has to come before the three texts below, which are translated when they are asked for. A
    // wrong count ends the row here, before they are compared.
    QCOMPARE(InstallTranslators(*QCoreApplication::instance(), locale).size(), installed);
    QCOMPARE(WindowsLibrary(), message);
    QCOMPARE(QtOpenButton(), open);
    QCOMPARE(QtCancelButton(), cancel);
}

// Each row pairs a function that produces a message with the whole German text expected from it.
// Comparing whole texts also covers word order, line breaks and inserted values, which a look at
// single translations would miss. Where a failure has two parts, they are joined with '|' on both
// sides so that one column holds both.
void tst_Translations::germanMessages_data()
{
    QTest::addColumn<Message>("message");
    QTest::addColumn<QString>("german");
    QTest::newRow("32-bit tool without wine, once assembled from parts")
        << Message([] {
               // A 32-bit program on an x86-64 computer, with both flags false. The expected text
               // asks for wine together with its 32-bit part, not for wine alone.
               return *launch::WhyWineCannotStart({launch::WindowsFileKind::Program, launch::WindowsMachine::I386},
                                                    {launch::WindowsMachine::X86_64, false, false});
           })
        << QStringLiteral("Es ist ein 32-Bit-Windows-Programm, und wine, das hier Windows-Programme ausführt, ist nicht "
                          "installiert. Installieren Sie das Paket \"wine\" mit seinem 32-Bit-Teil; unter Debian führen "
                          "Sie dazu als root \"dpkg --add-architecture i386\", \"apt-get update\" und \"apt-get install "
                          "wine wine32:i386\" aus.");
    QTest::newRow("another processor, named in German")
        << Message([] {
               // Differs from the row above in the computer's processor and the first flag.
               // Installing something would not help here, so the expected text names both
               // processors instead.
               return *launch::WhyWineCannotStart({launch::WindowsFileKind::Program, launch::WindowsMachine::I386},
                                                    {launch::WindowsMachine::Arm64, true, false});
           })
        << QStringLiteral("Es ist ein Windows-Programm für einen anderen Prozessor (32-Bit-x86) als den dieses Computers "
                          "(ARM64), und wine führt nur Programme für den eigenen Prozessor des Computers aus.");
    // The C++ literal holds a single backslash. std::get throws if WinePath() accepts the path, so
    // the row fails in that case too, and not just on a different wording.
    QTest::newRow("a backslash in the image's path, once assembled from parts")
        << Message([] { return std::get<launch::WinePathRefusal>(launch::WinePath("/i/a\\b.iso", {})).reason; })
        << QStringLiteral("Sein Pfad enthält einen Backslash (\\), den Windows-Programme als Trennzeichen zwischen "
                          "Ordnern lesen.");
    QTest::newRow("an image that an ANSI tool cannot read, once assembled from parts")
        << Message([] {
               // Codepage 1252 has ó but neither ł nor ź, so the expected text lists two of the
               // three accented letters in the name, each with its code point.
               const auto read = launch::PathTheToolReads("/i/łódź.iso", "Z:\\i\\łódź.iso",
                                                          {launch::CommandLineKind::Ansi, 1252, {}, {}, {}},
                                                          launch::ToolHost::Windows);
               const platform::Failure failure = std::get<platform::Failure>(read);
               return failure.what + u'|' + failure.why;
           })
        << QStringLiteral("Das Tool kann mit diesem Image nicht gestartet werden:\n%1|Das Tool liest seine Argumente "
                          "in der ANSI-Codepage 1252, der diese Zeichen des Pfads fehlen: ł (U+0142), ź (U+017A). Es "
                          "hat keinen Kurznamen (8.3) aus ASCII-Zeichen, den das Tool stattdessen lesen könnte. "
                          "Benennen Sie das Image (oder seine Ordner) ohne diese Zeichen um und wählen Sie es erneut. "
                          "Oder schalten Sie Kurznamen ein (als Administrator: fsutil 8dot3name set 0) und kopieren "
                          "Sie das Image neu, denn nur danach angelegte Dateien erhalten einen.")
               .arg(QDir::toNativeSeparators("/i/łódź.iso"));
    // The folders are expected one to a line, in the order they are passed in.
    // toNativeSeparators() turns the slashes of the expected text into backslashes on Windows and
    // leaves them alone elsewhere.
    QTest::newRow("a tool in neither of its folders, once assembled from parts")
        << Message([] {
               const platform::Failure failure = launch::ToolNotFound({"/usr/lib/velmor-gui", "/home/u/.local/share/velmor-gui"});
               return failure.what + u'|' + failure.why;
           })
        << QStringLiteral("Das Tool velmor13f.exe liegt in keinem seiner Ordner:\n%1\n%2|velmor13f.exe ist das "
                          "Windows-Konsolentool, das die Disc-Images bearbeitet. Es gehört nicht zu diesem Programm "
                          "und kommt gesondert: Kopieren Sie es in einen dieser Ordner (legen Sie ihn nötigenfalls an) "
                          "und drücken Sie dann den Knopf noch einmal.")
               .arg(QDir::toNativeSeparators("/usr/lib/velmor-gui"), QDir::toNativeSeparators("/home/u/.local/share/velmor-gui"));
    QTest::newRow("a file too large to read")
        << Message([] {
               // A size of 2000 against a limit of 1000; the expected text gives both numbers, so
               // swapped arguments would show.
               const platform::Failure failure = platform::CannotRead("/c/Credits.txt", platform::RefusalOfSize(2000, 1000));
               return failure.what + u'|' + failure.why;
           })
        << QStringLiteral("Die Datei kann nicht gelesen werden:\n%1|Sie enthält 2000 Bytes; Dateien mit mehr als 1000 "
                          "Bytes werden nicht gelesen.")
               .arg(QDir::toNativeSeparators("/c/Credits.txt"));
    QTest::newRow("a file without a disc header")
        << Message([] { return DiscHeaderText(NoDiscHeader::WrongMagic); })
        << QStringLiteral("Kein GCM-/GCiSO-Disc-Header: Das Tool lehnt sie evtl. ab.");
    // The header's numbers are 1 and 0 and the text reads "Disc 2": the disc is counted from zero
    // in the header and from one for the reader.
    QTest::newRow("a disc header, once assembled from parts")
        << Message([] { return DiscHeaderText(DiscHeader {"GSGE8P", u'E', "8P", 1, 0, "Super Game"}); })
        << QStringLiteral("Super Game · GSGE8P · Disc 2");
    // The NUL is put between two letters, so that the check must look at the whole name and not
    // stop where a C string would end.
    QTest::newRow("a NUL in a chosen name")
        << Message([] { return platform::PathAsOpened(QStringLiteral("a") + QChar::Null + QStringLiteral("b")).whyNone; })
        << QStringLiteral("Der Name der Datei enthält ein NUL-Zeichen, das kein Dateiname enthalten kann; er bezeichnet "
                          "also keine Datei.");
#ifndef Q_OS_WIN
    // One slash and 5000 letters make the 5001 bytes named in the text. The limit is filled in
    // from PATH_MAX because it differs between systems; the path must stay longer than it for the
    // refusal to appear.
    QTest::newRow("a path beyond PATH_MAX, once assembled from parts (POSIX)")
        << Message([] { return platform::PathAsOpened(u'/' + QString(5000, u'd')).whyNone; })
        << QStringLiteral("Der vollständige Pfad der Datei ist 5001 Bytes lang (bei einem relativen Pfad zählt der des "
                          "Arbeitsordners mit), und das System öffnet keine Datei über einen Pfad von %1 Bytes oder "
                          "mehr. Verschieben Sie die Datei in einen Ordner mit kürzerem Pfad und öffnen Sie sie dann "
                          "erneut.")
               .arg(PATH_MAX);
    // {true, 9} reads as signal 9, while {false, 3} in the next row reads as exit status 3. The
    // output ends in a line break that the expected text does not have, so it must be trimmed.
    QTest::newRow("a terminal ended by a signal, once assembled from parts (POSIX)")
        << Message([] {
               const std::optional<platform::Failure> failure
                   = launch::TerminalFailure("/usr/bin/xterm", launch::TerminalEnds::AfterItsCommand, {true, 9},
                                             false, "no display\n");
               return failure->what + u'|' + failure->why;
           })
        << QStringLiteral("Das Terminal für das Tool wurde durch Signal 9 beendet, bevor das Tool startete:\n"
                          "/usr/bin/xterm|Es meldete:\nno display");
    QTest::newRow("a tool that failed right after its start, without a terminal (POSIX)")
        << Message([] {
               // The result is optional and is dereferenced unchecked: an exit status of 3 after
               // 200 milliseconds must count as a failure.
               const std::optional<platform::Failure> failure = launch::EarlyToolFailure(
                   "/opt/velmor13f.exe", {false, 3}, std::chrono::milliseconds(200), "cannot open\n");
               return failure->what + u'|' + failure->why;
           })
        << QStringLiteral("Das Tool endete direkt nach seinem Start mit dem Exit-Status 3:\n/opt/velmor13f.exe|Es "
                          "meldete:\ncannot open");
    QTest::newRow("no start marker in another user's folder (POSIX)")
        << Message([] {
               const platform::Failure failure
                   = launch::StartMarkerFailure("/opt/velmor13f.exe", {"/tmp/velmor-gui-1000", 0});
               return failure.what + u'|' + failure.why;
           })
        << QStringLiteral("Das Tool kann nicht gestartet werden:\n/opt/velmor13f.exe|In /tmp/velmor-gui-1000 kann "
                          "keine Datei angelegt werden, an der sich zeigt, ob das Terminal das Tool gestartet hat: Es "
                          "ist ein Link oder der Ordner eines anderen Benutzers, kein eigener Ordner. Entfernen Sie "
                          "ihn, oder setzen Sie TMPDIR auf einen eigenen Ordner.");
#endif
}

// Runs one row: install German, then call the function, then compare. Building the message before
// the install would give English.
void tst_Translations::germanMessages()
{
    QFETCH(Message, message);
    QFETCH(QString, german);

    InstallTranslators(*QCoreApplication::instance(), QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(message(), german);
}

// Gives the same check two files: the .ts as it is kept, and a temporary copy brought up to date
// from the sources by lupdate. The first shows gaps already recorded, the second also those of
// messages that have not reached the .ts yet.
void tst_Translations::everyMessageHasItsGermanWords_data()
{
    QTest::addColumn<QString>("ts");
    // QFINDTESTDATA also searches relative to this source file, so the test works from a separate
    // build folder. It returns an empty string when nothing is found.
    const QString kept = QFINDTESTDATA("../captions/translations/velmor-gui_de.ts");
    QVERIFY2(!kept.isEmpty(), "The German .ts is not found");
    QTest::newRow("as kept") << kept;
#ifndef Q_OS_WIN
    // A message added to the sources since the .ts was last brought up to date is unfinished in the copy.
    const QString refreshed = m_copies.filePath(QStringLiteral("velmor-gui_de.ts"));
    // QFile::copy() refuses to overwrite, so a copy from an earlier run of this function has to go
    // first. Usually there is none, and the result is ignored for that reason.
    QFile::remove(refreshed);
    QVERIFY(QFile::copy(kept, refreshed));
    // The .ts lies in captions/translations, so two steps up lead to the folder that holds the
    // source folders.
    const QString root = QFileInfo(kept).absolutePath() + QStringLiteral("/../..");
    // Entries whose message has left the sources would stay in the copy with a type of their own
    // and be reported as faults; -no-obsolete drops them.
    QStringList arguments {QStringLiteral("-no-obsolete"), QStringLiteral("-locations"), QStringLiteral("none")};
    // lupdate looks into these folders and no others. Messages in a new source folder go unnoticed
    // by this row until the folder is added here.
    for (const char* folder : {"platform", "image", "launch", "captions", "credits", "shell"})
        arguments << root + u'/' + QLatin1String(folder);
    // lupdate rewrites the file it is given, so it gets the copy and the kept .ts stays untouched.
    arguments << QStringLiteral("-ts") << refreshed;
    QProcess lupdate;
    lupdate.start(QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/lupdate"), arguments);
    // -1 waits without a time limit. A program that could not start makes waitForFinished() return
    // false, and errorString() then says why. The exit code means something only after a normal
    // exit, hence the order of the conditions.
    QVERIFY2(lupdate.waitForFinished(-1) && lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
             qPrintable(lupdate.errorString() + u'\n' + QString::fromLocal8Bit(lupdate.readAllStandardError())));
    QTest::newRow("with every message of the sources (POSIX: lupdate)") << refreshed;
#endif
}

// Collects the faults of the whole file before failing, so that one run shows the translator the
// full list.
void tst_Translations::everyMessageHasItsGermanWords()
{
    QFETCH(QString, ts);

    const QList<TsMessage> messages = ReadTs(ts);
    // Without this check a missing or malformed file would give an empty loop and pass.
    QVERIFY2(!messages.isEmpty(), qPrintable(ts));
    QStringList faults;
    for (const TsMessage& message : messages) {
        const QString name = message.context + QStringLiteral(": ") + message.source;
        // An unfinished or blank entry is reported as such and not compared further, since its
        // placeholders would differ anyway. The two values go into one arg() call: with two calls
        // in a row, a "%1" inside the source text would be replaced by the second value.
        if (!message.type.isEmpty() || message.translation.trimmed().isEmpty())
            faults << QStringLiteral("%1 [%2]").arg(name, message.type.isEmpty() ? QStringLiteral("empty") : message.type);
        else if (Placeholders(message.translation) != Placeholders(message.source))
            faults << QStringLiteral("%1 [placeholders: %2]").arg(name, message.translation);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// A QCoreApplication without a GUI is enough: the translators need an application object to be
// installed on, but no display.
QTEST_GUILESS_MAIN(tst_Translations)
#include "tst_translations.moc"
