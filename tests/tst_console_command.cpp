/*
 * Table-driven tests of BuildConsoleCommand, which turns a ConsoleFacts value into either a
 * ConsoleCommand or a Failure. Small builders in the unnamed namespace make a base set of facts (a
 * Linux tool, a Windows tool under wine, a tool on Windows) and wrap it in changes, by value, so
 * that a row reads as a base plus what is different about it. The _data slots put these facts
 * beside the expected result, and the slot of the same name builds the command and compares. A
 * start is compared whole, word by word with its environment, while a refusal is compared by its
 * whole headline and a part of its reason. Two further tests walk the table of terminals and check
 * that the question for an image's short name is put under the same wine, prefix and locale as the
 * tool's run.
 */
#include "launch/console_command.h"
#include "launch/wine_run.h"

#include "platform/text/system_error.h"
#include "platform_facts.h"

#include <QtTest>

#include <functional>

using launch::BuildConsoleCommand;
using launch::CommandLineKind;
using launch::ConsoleCommand;
using launch::ConsoleFacts;
using launch::Terminal;
using launch::WindowsFileKind;
using launch::WindowsMachine;
using platform::Failure;

// QTest keeps the columns of a data row as QVariant, so a type of our own must be declared here
// before addColumn and QFETCH can use it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(ConsoleFacts)
Q_DECLARE_METATYPE(launch::TerminalRow)

// The decision of what starts, from the facts of the system, row by row: no process, no display.
class tst_ConsoleCommand : public QObject {
    Q_OBJECT
private slots:
    // QTest pairs the slots by name: start_data() fills the table, then start() runs once for each
    // row of it. The suffix _data is what ties them, so rename both or neither.
    void start_data();
    void start();
    void refusal_data();
    void refusal();
    void onWindows_data();
    void onWindows();
    void everyTerminalOfTheTable_data();
    void everyTerminalOfTheTable();
    void windowsCommandLine_data();
    void windowsCommandLine();
    void helperAskedAsTheToolRuns_data();
    void helperAskedAsTheToolRuns();
};

namespace {

// The paths from here on are plain text in the facts and in the expected words. Many rows compare
// them literally, so a change to one of them moves the expectations with it only where a row uses
// the constant and does not spell the path out.
const QString Tool = QStringLiteral("/opt/velmor/velmor13f.exe");
const QString Hold = QStringLiteral("/opt/velmor/velmor-hold");
const QString Helper = QStringLiteral("/opt/velmor/velmor-shortname.exe");
const QString Marker = QStringLiteral("/tmp/velmor-hold-a1b2c3");
const QString Image = QStringLiteral("/home/u/disc.iso");
const QString Wine = QStringLiteral("/usr/bin/wine");
const QString Prefix = QStringLiteral("/home/u/.wine");
// The option tail " T S g " of LinuxTool() as separate words. They close the expected words of a
// start, so tail and list must change together.
const QStringList Letters {"T", "S", "g"};
// Device, inode and size. The rows derive other files from it: inode 132 is another file under the
// same name, size 4097 the same file after it grew, device 2050 a file of another mount.
const platform::FileIdentity Chosen {2049, 131, 4096};
// What velmor-hold gets before the tool's own words, in a terminal, and the console's title.
const QStringList HoldStart {Hold, "--started", Marker};
const QString Title = QStringLiteral("velmor13f.exe – disc.iso");
const QStringList HoldTitle {"--console-title", Title};
// What wine gets besides the tool's words: the prefix, and its debug channels off.
const QStringList WineEnvironment {"WINEPREFIX=" + Prefix, "WINEDEBUG=-all"};
// The %1 is filled by arg() in the rows that expect the note. start() compares words exactly, so
// this text must match the program's note to the letter.
const QString FirstStartNote = QStringLiteral("Wine prepares its folder %1 the first time it runs: this takes a "
                                              "moment and a few hundred MB. Its own lines about it follow.");
// In a terminal the settings of WineEnvironment travel as arguments of velmor-hold, and the
// command's own environment is then expected to be empty.
const QStringList WineInHold {"--env", "WINEPREFIX=" + Prefix, "--env", "WINEDEBUG=-all"};

// A Linux tool, both options ticked, "3 GB Image" pressed, in a UTF-8 locale, with no display.
ConsoleFacts LinuxTool()
{
    // What is not set here matters as much: no wine, no terminal, no hold path, no errors and no
    // kept identity. The rows add just the fact that they are about.
    ConsoleFacts facts;
    facts.toolPath = Tool;
    facts.imagePath = Image;
    // The blanks at both ends are part of the fact. On Linux the tail becomes the words T, S and
    // g, while the Windows command line takes it as it stands, with the blank at its end.
    facts.optionTail = QStringLiteral(" T S g ");
    // The name of the locale, then the character set that the C library reports for it. The two
    // can disagree, and the rows with "ANSI_X3.4-1968" show that the second one decides.
    facts.inheritedLocale = {"de_DE.UTF-8", "UTF-8"};
    return facts;
}

// A 64-bit Windows tool, with Debian's wine and a prefix with drives C: and Z:.
ConsoleFacts WindowsTool()
{
    // Starting from the Linux facts keeps image, options and locale the same, so a difference in
    // the result comes from wine alone.
    ConsoleFacts facts = LinuxTool();
    facts.toolKind = {WindowsFileKind::Program, WindowsMachine::X86_64};
    launch::WineFacts wine;
    // Both a command on PATH and a 64-bit loader are given. The command is taken first, and the
    // loader only comes into play in rows that clear commandOnPath.
    wine.installation.commandOnPath = Wine;
    wine.installation.loader64 = QStringLiteral("/usr/lib/wine/wine64");
    wine.prefix = Prefix;
    // Z: has to stay the last entry: rows take it away with removeLast() to get an image that no
    // drive reaches. The entry "c::" has no target and serves as no drive.
    wine.dosdevices = QList<platform::DosDevice> {{"c:", Prefix + "/drive_c"}, {"c::", {}}, {"z:", "/"}};
    // The image's path with links in its folders followed. Equal to the image path here, which
    // means that there is no link on the way.
    wine.imageFoldersResolved = Image;
    // The image's folders: /home/u the user's, the others root's, none that another account may write to.
    wine.imageFolderOwners = QList<platform::PathOwner> {{"/home/u", 1000, 040755}, {"/home", 0, 040755},
                                                         {"/", 0, 040755}};
    // The same number as the owner of /home/u above, which makes that folder the user's own. With
    // another number here the short names under it would be refused.
    wine.account = 1000;
    wine.helperPath = Helper;
    wine.helperKind = {WindowsFileKind::Program, WindowsMachine::X86_64};
    facts.wine = wine;
    return facts;
}

// The tool on Windows, which starts it itself in a console of its own.
ConsoleFacts OnWindows()
{
    // No toolKind and no wine are set, although the tool is a Windows program: on a Windows host
    // it is started directly. The hold path is given without a terminal, since velmor-hold runs in
    // the tool's new console.
    ConsoleFacts facts = LinuxTool();
    facts.windowsHost = true;
    facts.toolPath = QStringLiteral("C:\\Tools\\velmor13f.exe");
    facts.holdPath = QStringLiteral("C:\\Tools\\velmor-hold.exe");
    facts.imagePath = QStringLiteral("D:\\My Images\\disc.gcm");
    return facts;
}

// The terminal that the table gives for a terminal of that name, found on PATH in /usr/bin.
Terminal TerminalNamed(const QString& name)
{
    // The lookup answers for one name only, so whatever order the table has, only that terminal
    // can be found. The result is dereferenced at once, so the name must be one that the table
    // holds, spelled as there.
    return *launch::ChooseTerminal({}, [name](const QString& wanted) {
        return wanted == name ? QStringLiteral("/usr/bin/") + wanted : QString();
    });
}

ConsoleFacts InTerminal(ConsoleFacts facts, const QString& name)
{
    // A start in a terminal needs these three facts together. Rows about a missing marker or a
    // velmor-hold that cannot run spoil one of them afterwards, so InTerminal() goes inside and
    // With() around it.
    facts.terminal = TerminalNamed(name);
    facts.holdPath = Hold;
    facts.markerPath = Marker;
    return facts;
}

ConsoleFacts With(ConsoleFacts facts, const std::function<void(ConsoleFacts&)>& change)
{
    // The facts came in by value, so the change touches a copy and the caller's base stays as it
    // was. The function runs before With() returns, which is why rows may capture locals by
    // reference.
    change(facts);
    return facts;
}

ConsoleFacts WithImage(ConsoleFacts facts, const QString& image)
{
    // The image and its resolved form must move together: wine's form of the path is made from the
    // resolved one, so a row that set imagePath alone would still expect the old disc.iso. The
    // owners of the image's folders are not adapted, so rows where they matter set them as well.
    facts.imagePath = image;
    if (facts.wine)
        facts.wine->imageFoldersResolved = image;
    return facts;
}

// The image's path as the helper answered its short form, whether that form opens the very file (on
// Windows by volume and index, under wine by the Unix file it leads to), and under wine whether the long
// form comes through the code page as it is.
// The helper's answer, to the question that the run of the facts makes under wine.
ConsoleFacts WithAnswer(ConsoleFacts facts, const platform::ShortPath& answer)
{
    facts.imagePathReading.shortPath = answer;
    // On Windows itself there is no run of wine for the answer to belong to, so the short form
    // alone is enough.
    if (!facts.wine)
        return facts;
    // The question is worked out from the facts as they are at this moment. Image, prefix, locale
    // and drives must therefore be set before the answer is added: WithShortForm(WithImage(...)),
    // not the other way round, or the answer would belong to another question and be refused.
    const auto question = launch::ShortFormQuestionOf(launch::PlanWineRun(*facts.wine, facts.inheritedLocale),
                                                      *facts.wine, CommandLineKind::Ansi);
    // ShortFormQuestionOf() may also give something other than a question, where there is nothing
    // to ask. The facts then hold an answer without a question.
    if (const auto* asked = std::get_if<platform::ShortPathQuestion>(&question))
        facts.imagePathReading.question = *asked;
    return facts;
}

ConsoleFacts WithShortForm(ConsoleFacts facts, const QString& shortForm, bool sameFile = true, bool kept = false)
{
    platform::ShortPath answer;
    answer.path = shortForm;
    answer.sameFile = sameFile;
    // Read here, before the facts are moved into WithAnswer() below. The helper's path is the
    // image even when sameFile is false, as the identities set further down tell the files apart.
    answer.unixPath = facts.imagePath;
    answer.longFormKept = kept;
    facts = WithAnswer(std::move(facts), answer);
    // Only the image's present identity is set, not the one kept at the choice. That gives the
    // short form something to be compared with, without bringing in the check whether the image is
    // still the chosen file.
    facts.imageIdentity = Chosen;
    // With sameFile false the short form opens device 2049, inode 132, size 4096: same device,
    // same size, but another inode than the image's 131.
    facts.imagePathReading.shortFormOpens
        = sameFile ? Chosen : platform::FileIdentity {Chosen.device, Chosen.inode + 1, Chosen.size};
    return facts;
}

// What the helper answers where the code page keeps the long form.
ConsoleFacts KeptByWine(ConsoleFacts facts, const QString& shortForm)
{
    // The short form is supplied too, so a row can show that it is passed over when the long one
    // comes through unchanged.
    return WithShortForm(std::move(facts), shortForm, true, true);
}

ConsoleFacts Wide(ConsoleFacts facts)
{
    // A tool that reads its command line in UTF-16 has neither the letters of a code page nor the
    // limit of 260 characters to mind, so it gets the long form in both cases.
    facts.imagePathReading.commandLine = CommandLineKind::Wide;
    return facts;
}

ConsoleFacts InCodePage(ConsoleFacts facts, int codePage)
{
    // Rows that do not come through here are read in code page 1252, as their expected texts say.
    facts.imagePathReading.ansiCodePage = codePage;
    return facts;
}

// A path of this many characters in its drive form: /home/u/ with folders of a's.
QString LongImage(qsizetype size)
{
    // The drive form puts "Z:" in front, hence the 2 taken off below, and 4 is ".iso". For 259: 8
    // characters grow by 100 to 108 and 208, where 51 are left and the loop ends; 51 - 4 - 2 gives
    // 45 b's, so 208 + 45 + 4 = 257, and 259 with the drive. Folders of 99 and a file name of at
    // most 108 stay below the 255 that file systems commonly allow for one name. The size must be
    // above 14 for the name to have a letter.
    QString path = QStringLiteral("/home/u/");
    while (size - path.size() > 110)
        path += QString(99, u'a') + u'/';
    return path + QString(size - path.size() - 4 - 2, u'b') + QStringLiteral(".iso");
}

// A Windows tool on Windows itself, in the ANSI code page 1252.
ConsoleFacts OnWindows(const QString& image)
{
    // Unlike OnWindows() without an argument, this one lets the row name the image, and it puts
    // the tool in C:\Velmor, which the expected command lines repeat.
    ConsoleFacts facts = LinuxTool();
    facts.toolPath = QStringLiteral("C:\\Velmor\\velmor13f.exe");
    facts.holdPath = QStringLiteral("C:\\Velmor\\velmor-hold.exe");
    facts.windowsHost = true;
    facts.imagePath = image;
    return facts;
}

#ifndef Q_OS_WIN
// The tool's file and its folders up to the root as the system keeps them (POSIX), root's and 0755
// unless changed, for the account 1000.
ConsoleFacts WithOwners(ConsoleFacts facts, const std::function<void(QList<platform::PathOwner>&)>& change = {})
{
    // The order is part of the contract with the rows, which change entries by index: 0 is the
    // tool, 1 its folder, 2 /opt and 3 the root. The first two belong to the account 1000 set
    // below, the others to root.
    QList<platform::PathOwner> owners {{Tool, 1000, 0755}, {"/opt/velmor", 1000, 0755}, {"/opt", 0, 0755}, {"/", 0, 0755}};
    if (change)
        change(owners);
    facts.toolOwners = owners;
    facts.account = 1000;
    return facts;
}
#endif

} // namespace

void tst_ConsoleCommand::start_data()
{
    // The names must equal those in the QFETCH lines of start(), and each row must give its values
    // in this order. An empty terminal stands for a start without one.
    QTest::addColumn<ConsoleFacts>("facts");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("terminal");

    QTest::newRow("Linux tool without a display") << LinuxTool() << QStringList {Tool, Image, "T", "S", "g"}
                                                  << QStringList {} << QString();
#ifndef Q_OS_WIN
    QTest::newRow("the tool and its folders this account's and root's, none writable by others (POSIX)")
        << WithOwners(LinuxTool()) << QStringList {Tool, Image, "T", "S", "g"} << QStringList {} << QString();
    // As in a clone under /tmp: no one else may remove or rename this account's folder there.
    QTest::newRow("a sticky folder open to all higher up, the folder in it this account's (POSIX)")
        << WithOwners(LinuxTool(), [](auto& owners) { owners[2].mode = 01777; }) << QStringList {Tool, Image, "T", "S", "g"}
        << QStringList {} << QString();
#endif
    // The title is expected twice, once for xterm's own option and once for velmor-hold, which
    // names the console itself. After velmor-hold's options come the tool's name as a word for
    // display and then the command to run.
    QTest::newRow("Linux tool in xterm: its title, -e, velmor-hold, the marker, the title, the tool's name")
        << InTerminal(LinuxTool(), "xterm")
        << QStringList {"/usr/bin/xterm", "-T", Title, "-e"} + HoldStart + HoldTitle
               + QStringList {"velmor13f.exe", Tool, Image} + Letters
        << QStringList {} << "/usr/bin/xterm";
    QTest::newRow("terminator: -u -x, each start a process of its own")
        << InTerminal(LinuxTool(), "terminator")
        << QStringList {"/usr/bin/terminator", "-T", Title, "-u", "-x"} + HoldStart + HoldTitle
               + QStringList {"velmor13f.exe", Tool, Image} + Letters
        << QStringList {} << "/usr/bin/terminator";
    // Printed raw, ESC ] 0 ; up to BEL would be a terminal's order to set its title. In the title
    // ESC and BEL each become U+FFFD and the line break a blank, while the tool's argument keeps
    // every character, or it would not find the file.
    QTest::newRow("a hostile image name: the title shows it as text, the tool gets it whole")
        << InTerminal(WithImage(LinuxTool(), "/home/u/a\x1b]0;x\x07\n.iso"), "xterm")
        << QStringList {"/usr/bin/xterm", "-T", "velmor13f.exe – a\uFFFD]0;x\uFFFD .iso", "-e"} + HoldStart
               + QStringList {"--console-title", "velmor13f.exe – a\uFFFD]0;x\uFFFD .iso", "velmor13f.exe", Tool,
                              "/home/u/a\x1b]0;x\x07\n.iso"}
               + Letters
        << QStringList {} << "/usr/bin/xterm";
    // Konsole gets no title on its command line: its tab format %w shows the title that the
    // running program sets, so the text comes from velmor-hold. The joiner is expected in that
    // title only, and the tool's argument has the bare percent signs.
    QTest::newRow("konsole, a name of %#, %w, %n and %%: a word joiner after each %, which konsole shows as it is")
        << InTerminal(WithImage(LinuxTool(), "/home/u/%# %w %n %%.iso"), "konsole")
        << QStringList {"/usr/bin/konsole", "-p", "LocalTabTitleFormat=%w", "-e"} + HoldStart
               + QStringList {"--console-title", "velmor13f.exe – %\u2060# %\u2060w %\u2060n %\u2060%\u2060.iso",
                              "velmor13f.exe", Tool, "/home/u/%# %w %n %%.iso"}
               + Letters
        << QStringList {} << "/usr/bin/konsole";
    // Both identities are equal in device, inode and size, so the comparison with the choice
    // passes.
    QTest::newRow("the chosen file is still the image")
        << With(LinuxTool(), [](ConsoleFacts& f) { f.chosenIdentity = f.imageIdentity = Chosen; })
        << QStringList {Tool, Image, "T", "S", "g"} << QStringList {} << QString();
    // Without a kept identity there is nothing to compare with, and the start goes ahead.
    QTest::newRow("an image whose identity was not kept at the choice but exists now")
        << With(LinuxTool(), [](ConsoleFacts& f) { f.imageIdentity = Chosen; })
        << QStringList {Tool, Image, "T", "S", "g"} << QStringList {} << QString();
    // The order wine, tool, image matters elsewhere too: helperAskedAsTheToolRuns() reads words 0
    // and 2 by index. The tool stays a Unix path, only the image is turned into a drive path.
    QTest::newRow("Windows tool through wine, on Z:")
        << WindowsTool() << QStringList {Wine, Tool, "Z:\\home\\u\\disc.iso"} + Letters
        << WineEnvironment << QString();
    // ł is l in code page 1252, but only inside the quotes that wine writes around the tool's path.
    QTest::newRow("wine: an ANSI tool under /home/łukasz, which the code page changes but splits no word")
        << With(WindowsTool(),
                [](ConsoleFacts& f) {
                    f.toolPath = "/home/łukasz/.local/share/velmor-gui/velmor13f.exe";
                    f.toolPathReading.ansiForm = "Z:\\home\\lukasz\\.local\\share\\velmor-gui\\velmor13f.exe";
                })
        << QStringList {Wine, "/home/łukasz/.local/share/velmor-gui/velmor13f.exe", "Z:\\home\\u\\disc.iso"} + Letters
        << WineEnvironment << QString();
    // C: and Z: both lead to this file. The drive that lies closer to it wins, so the form is
    // C:\games\disc.iso and not the long way from the root through Z:.
    QTest::newRow("image under drive_c: the C: form")
        << WithImage(WindowsTool(), Prefix + "/drive_c/games/disc.iso")
        << QStringList {Wine, Tool, "C:\\games\\disc.iso"} + Letters << WineEnvironment
        << QString();
    // imagePath still names the link, and only the resolved path lies under drive_c. The resolved
    // one is what the drive is looked up for.
    QTest::newRow("folders through a link: the form of where the link leads")
        << With(WithImage(WindowsTool(), "/home/u/link/disc.iso"),
                [](ConsoleFacts& f) { f.wine->imageFoldersResolved = Prefix + "/drive_c/disc.iso"; })
        << QStringList {Wine, Tool, "C:\\disc.iso"} + Letters << WineEnvironment << QString();
    QTest::newRow("DOS device name: the \\\\?\\ form")
        << WithImage(WindowsTool(), "/home/u/nul.iso") << QStringList {Wine, Tool, "\\\\?\\Z:\\home\\u\\nul.iso"} + Letters
        << WineEnvironment << QString();
    // With Z: gone only C: is left, and it does not lead to /home/u. An ASCII name still starts by
    // this form, but a name that needs a short form is refused in that case.
    QTest::newRow("no drive leads there: \\\\?\\unix")
        << With(WindowsTool(), [](ConsoleFacts& f) { f.wine->dosdevices->removeLast(); })
        << QStringList {Wine, Tool, "\\\\?\\unix\\home\\u\\disc.iso"} + Letters
        << WineEnvironment << QString();
    // No list of drives at all is something else than a list without Z:. Here the prefix is still
    // to be made, and wine's usual Z: at the root is counted on.
    QTest::newRow("prefix not made yet: wine's Z: at /")
        << With(WindowsTool(), [](ConsoleFacts& f) { f.wine->dosdevices.reset(); })
        << QStringList {Wine, Tool, "Z:\\home\\u\\disc.iso"} + Letters << WineEnvironment
        << QString();
    QTest::newRow("only Debian's loader: it runs the tool")
        << With(WindowsTool(), [](ConsoleFacts& f) { f.wine->installation.commandOnPath.clear(); })
        << QStringList {"/usr/lib/wine/wine64", Tool, "Z:\\home\\u\\disc.iso"} + Letters
        << WineEnvironment << QString();
    // LC_ALL comes after the two settings of wine's own, and the order counts, as the lists are
    // compared as they are.
    QTest::newRow("locale not UTF-8: wine gets C.UTF-8")
        << With(WindowsTool(), [](ConsoleFacts& f) { f.inheritedLocale = {"de_DE.ISO-8859-1", "ISO-8859-1"}; })
        << QStringList {Wine, Tool, "Z:\\home\\u\\disc.iso"} + Letters
        << WineEnvironment + QStringList {"LC_ALL=C.UTF-8"} << QString();
    // ANSI_X3.4-1968 is the C library's name for ASCII. The locale's name promises UTF-8, but the
    // reported character set shows that it did not take effect, and accented paths would not
    // survive it.
    QTest::newRow("a UTF-8 name that is not installed: the C library's ASCII, so wine gets C.UTF-8")
        << With(WindowsTool(), [](ConsoleFacts& f) { f.inheritedLocale = {"fr_FR.UTF-8", "ANSI_X3.4-1968"}; })
        << QStringList {Wine, Tool, "Z:\\home\\u\\disc.iso"} + Letters
        << WineEnvironment + QStringList {"LC_ALL=C.UTF-8"} << QString();
    QTest::newRow("no locale set: wine gets C.UTF-8")
        << With(WindowsTool(), [](ConsoleFacts& f) { f.inheritedLocale = {"", "ANSI_X3.4-1968"}; })
        << QStringList {Wine, Tool, "Z:\\home\\u\\disc.iso"} + Letters
        << WineEnvironment + QStringList {"LC_ALL=C.UTF-8"} << QString();
    QTest::newRow("D: in capitals beside d:: the drive is wine's d:")
        << With(WindowsTool(), [](ConsoleFacts& f) { *f.wine->dosdevices << platform::DosDevice {"D:", "/home/u"} << platform::DosDevice {"d:", "/home"}; })
        << QStringList {Wine, Tool, "D:\\u\\disc.iso"} + Letters << WineEnvironment
        << QString();
    // If the entry counted, the form would be D:\disc.iso. It does not, so Z: serves.
    QTest::newRow("D: in capitals alone is no drive of wine's")
        << With(WindowsTool(), [](ConsoleFacts& f) { f.wine->dosdevices->append(platform::DosDevice {"D:", "/home/u"}); })
        << QStringList {Wine, Tool, "Z:\\home\\u\\disc.iso"} + Letters << WineEnvironment
        << QString();
    // A missing prefix is no refusal, unlike a prefix that is a file. Without a terminal there is
    // no velmor-hold to print the note about the first start, so the words are the usual ones.
    QTest::newRow("a prefix that is not made yet is wine's to make")
        << With(WindowsTool(), [](ConsoleFacts& f) { f.wine->prefixKind = platform::PathKind::Missing; })
        << QStringList {Wine, Tool, "Z:\\home\\u\\disc.iso"} + Letters << WineEnvironment
        << QString();
    // A short form is at hand here and is not used: the answer says that the long form comes
    // through the code page unchanged.
    QTest::newRow("ANSI tool, größe.iso in code page 1252: the long form")
        << KeptByWine(WithImage(WindowsTool(), "/home/u/größe.iso"), "Z:\\home\\u\\GR__~ITA.ISO")
        << QStringList {Wine, Tool, "Z:\\home\\u\\größe.iso"} + Letters
        << WineEnvironment << QString();
    // Code page 1252 has no ł and no ź, so the long form would reach the tool with other letters
    // and open nothing, or something else.
    QTest::newRow("ANSI tool, łódź.iso: its short form")
        << WithShortForm(WithImage(WindowsTool(), "/home/u/łódź.iso"), "Z:\\home\\u\\__D_~SOK.ISO")
        << QStringList {Wine, Tool, "Z:\\home\\u\\__D_~SOK.ISO"} + Letters << WineEnvironment
        << QString();
    // iconv composes and decomposes accents, wine does not: what wine's code page keeps is its own to say.
    QTest::newRow("ANSI tool, Việt.iso in code page 1258, which iconv keeps and wine does not: its short form")
        << WithShortForm(InCodePage(WithImage(WindowsTool(), "/home/u/Việt.iso"), 1258),
                         "Z:\\home\\u\\VI_T~C0O.ISO")
        << QStringList {Wine, Tool, "Z:\\home\\u\\VI_T~C0O.ISO"} + Letters << WineEnvironment << QString();
    QTest::newRow("ANSI tool, שׁ.iso (U+FB2A) in code page 1255, which iconv keeps and wine does not: its short form")
        << WithShortForm(InCodePage(WithImage(WindowsTool(), "/home/u/\uFB2A.iso"), 1255),
                         "Z:\\home\\u\\_~~~~TV2.ISO")
        << QStringList {Wine, Tool, "Z:\\home\\u\\_~~~~TV2.ISO"} + Letters << WineEnvironment << QString();
    // An ASCII path within the limit goes to the tool in its long form, so it does not matter who
    // may create files in the folder. The refusal of łódź.iso in the same /tmp is the counterpart.
    QTest::newRow("ANSI tool, an ASCII name in /tmp, mode 1777: the long form, no short name to bend")
        << With(WithImage(WindowsTool(), "/tmp/disc.iso"), [](ConsoleFacts& f) {
               f.wine->imageFolderOwners = QList<platform::PathOwner> {{"/tmp", 0, 041777}, {"/", 0, 040755}};
           })
        << QStringList {Wine, Tool, "Z:\\tmp\\disc.iso"} + Letters << WineEnvironment << QString();
    // The code page turns U+FF02 into a plain quotation mark. This name also has a blank and would
    // have to be quoted, so the mark would close the quotes early and split the argument in two.
    QTest::newRow("ANSI tool, a full-width quotation mark: its short form")
        << WithShortForm(WithImage(WindowsTool(), "/home/u/x\uFF02 y.iso"), "Z:\\home\\u\\X_Y~~HL3.ISO")
        << QStringList {Wine, Tool, "Z:\\home\\u\\X_Y~~HL3.ISO"} + Letters << WineEnvironment
        << QString();
    QTest::newRow("wide tool, łódź.iso: the long form")
        << Wide(WithImage(WindowsTool(), "/home/u/łódź.iso"))
        << QStringList {Wine, Tool, "Z:\\home\\u\\łódź.iso"} + Letters
        << WineEnvironment << QString();
    // 259 and 260 are the two sides of the limit: Windows' classic path buffer has 260 characters
    // including the closing null, so 259 is the longest path that fits.
    QTest::newRow("ANSI tool, a path of 259 characters: the long form")
        << WithImage(WindowsTool(), LongImage(259))
        << QStringList {Wine, Tool, "Z:" + QString(LongImage(259)).replace(u'/', u'\\')} + Letters
        << WineEnvironment << QString();
    QTest::newRow("ANSI tool, a path of 260 characters: its short form")
        << WithShortForm(WithImage(WindowsTool(), LongImage(260)), "Z:\\home\\u\\AAAA~1\\AAAA~1\\BBBB~1.ISO")
        << QStringList {Wine, Tool, "Z:\\home\\u\\AAAA~1\\AAAA~1\\BBBB~1.ISO"} + Letters
        << WineEnvironment << QString();
    // "Z:\" and 256 letters make 259, the longest short form that may be handed over. The row with
    // 257 letters among the refusals is the first one that is too long.
    QTest::newRow("ANSI tool, a short form of 259 characters: handed")
        << WithShortForm(WithImage(WindowsTool(), LongImage(270)), "Z:\\" + QString(256, u'A'))
        << QStringList {Wine, Tool, "Z:\\" + QString(256, u'A')} + Letters << WineEnvironment << QString();
    QTest::newRow("wide tool, a path of 300 characters: the long form")
        << Wide(WithImage(WindowsTool(), LongImage(300)))
        << QStringList {Wine, Tool, "Z:" + QString(LongImage(300)).replace(u'/', u'\\')} + Letters
        << WineEnvironment << QString();
    // The environment column is empty because everything wine needs stands among the words. The
    // order is fixed: the marker, the --env pairs, the title, the tool's name, then the command.
    QTest::newRow("WINEPREFIX travels as velmor-hold's argument")
        << InTerminal(WindowsTool(), "xterm")
        << QStringList {"/usr/bin/xterm", "-T", Title, "-e"} + HoldStart
               + WineInHold + HoldTitle
               + QStringList {"velmor13f.exe", Wine, Tool, "Z:\\home\\u\\disc.iso"} + Letters
        << QStringList {} << "/usr/bin/xterm";
    // Two reasons for an LC_ALL meet here, wine's need for UTF-8 and this terminal's need to be
    // told the locale. Only wine's may appear, since a second entry after it could put the old
    // character set back.
    QTest::newRow("xfce4-terminal and a locale that is not UTF-8: LC_ALL=C.UTF-8 once, not the inherited one after it")
        << InTerminal(With(WindowsTool(),
                           [](ConsoleFacts& f) { f.inheritedLocale = {"de_DE.ISO-8859-1", "ISO-8859-1"}; }),
                      "xfce4-terminal")
        << QStringList {"/usr/bin/xfce4-terminal", "--dynamic-title-mode=replace", "-x"} + HoldStart + WineInHold
               + QStringList {"--env", "LC_ALL=C.UTF-8"} + HoldTitle
               + QStringList {"velmor13f.exe", Wine, Tool, "Z:\\home\\u\\disc.iso"} + Letters
        << QStringList {} << "/usr/bin/xfce4-terminal";
    // The same facts in xterm expect no LC_ALL. Here the first instance may have been started in
    // another locale, so de_DE.UTF-8 has to travel with the command.
    QTest::newRow("a terminal that runs a second start in its first instance's environment: the locale travels")
        << InTerminal(WindowsTool(), "xfce4-terminal")
        << QStringList {"/usr/bin/xfce4-terminal", "--dynamic-title-mode=replace", "-x"} + HoldStart
               + WineInHold + QStringList {"--env", "LC_ALL=de_DE.UTF-8"} + HoldTitle
               + QStringList {"velmor13f.exe", Wine, Tool, "Z:\\home\\u\\disc.iso"} + Letters
        << QStringList {} << "/usr/bin/xfce4-terminal";
    // Set by the user, even to nothing, WINEDEBUG is theirs: it travels as it is.
    QTest::newRow("WINEDEBUG the user set")
        << With(WindowsTool(), [](ConsoleFacts& f) { f.wine->debugChannels = "err+all,fixme-all"; })
        << QStringList {Wine, Tool, "Z:\\home\\u\\disc.iso"} + Letters
        << QStringList {"WINEPREFIX=" + Prefix, "WINEDEBUG=err+all,fixme-all"} << QString();
    // Set to nothing is not the same as not set: the empty value is passed on as "WINEDEBUG=",
    // where an unset one would become "-all".
    QTest::newRow("WINEDEBUG set empty, in a terminal")
        << With(InTerminal(WindowsTool(), "xterm"), [](ConsoleFacts& f) { f.wine->debugChannels = ""; })
        << QStringList {"/usr/bin/xterm", "-T", Title, "-e"} + HoldStart
               + QStringList {"--env", "WINEPREFIX=" + Prefix, "--env", "WINEDEBUG="} + HoldTitle
               + QStringList {"velmor13f.exe", Wine, Tool, "Z:\\home\\u\\disc.iso"} + Letters
        << QStringList {} << "/usr/bin/xterm";
    // Wine makes a missing prefix at its start, for several seconds: the console says so first.
    QTest::newRow("no prefix yet: the console names ~/.wine before wine starts")
        << With(InTerminal(WindowsTool(), "xterm"), [](ConsoleFacts& f) { f.wine->prefixKind = platform::PathKind::Missing; })
        << QStringList {"/usr/bin/xterm", "-T", Title, "-e"} + HoldStart + WineInHold + HoldTitle
               + QStringList {"--note", FirstStartNote.arg("~/.wine"), "velmor13f.exe", Wine, Tool,
                              "Z:\\home\\u\\disc.iso"}
               + Letters
        << QStringList {} << "/usr/bin/xterm";
    // The path is the same as in the row before. Only prefixFromVariable changes the note, which
    // then gives the full path and says where it comes from.
    QTest::newRow("no prefix yet where WINEPREFIX leads: the console names it")
        << With(InTerminal(WindowsTool(), "xterm"), [](ConsoleFacts& f) {
               f.wine->prefixKind = platform::PathKind::Missing;
               f.wine->prefixFromVariable = true;
           })
        << QStringList {"/usr/bin/xterm", "-T", Title, "-e"} + HoldStart + WineInHold + HoldTitle
               + QStringList {"--note", FirstStartNote.arg(Prefix + " (WINEPREFIX)"), "velmor13f.exe", Wine, Tool,
                              "Z:\\home\\u\\disc.iso"}
               + Letters
        << QStringList {} << "/usr/bin/xterm";
}

void tst_ConsoleCommand::start()
{
    // The names and types must be those of the columns in start_data(), or the fetch fails at run
    // time and not at compile time.
    QFETCH(ConsoleFacts, facts);
    QFETCH(QStringList, words);
    QFETCH(QStringList, environment);
    QFETCH(QString, terminal);
    const std::variant<ConsoleCommand, Failure> built = BuildConsoleCommand(facts);
    // QFAIL leaves the function, so the std::get below is reached only with a command. Printing
    // both texts of the failure shows at once which check refused the row.
    if (const auto* failure = std::get_if<Failure>(&built))
        QFAIL(qPrintable(failure->what + u'\n' + failure->why));
    const ConsoleCommand& start = std::get<ConsoleCommand>(built);
    // The whole list is compared, so an added, lost or reordered word fails the row, even where a
    // terminal would not mind.
    QCOMPARE(start.command.words, words);
    QCOMPARE(start.command.environment, environment);
    QCOMPARE(start.terminal, terminal);
}

void tst_ConsoleCommand::refusal_data()
{
    // The column "what" is compared as a whole, "whyHolds" only has to occur in the reason. An
    // empty whyHolds would be found in any text, so each row has to give a telling part.
    QTest::addColumn<ConsoleFacts>("facts");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("whyHolds");

    const QString cannotStart = "The tool cannot be started:\n" + Tool;
    // An empty toolPath means that the search found nothing. The folders are then listed in the
    // order searched, in the host's own separators, which is why the expected text goes through
    // toNativeSeparators too.
    QTest::newRow("tool in neither folder: both named, and what the tool is")
        << With(LinuxTool(), [](ConsoleFacts& f) {
               f.toolPath.clear();
               f.toolFolders = QStringList {"/usr/lib/velmor-gui", "/home/u/.local/share/velmor-gui"};
           })
        << "The tool velmor13f.exe is in neither of its folders:\n" + QDir::toNativeSeparators("/usr/lib/velmor-gui")
               + '\n' + QDir::toNativeSeparators("/home/u/.local/share/velmor-gui")
        << "velmor13f.exe is the Windows console tool";
    QTest::newRow("a folder of the tool's name")
        << With(LinuxTool(), [](ConsoleFacts& f) { f.toolError = facts::IsAFolder; }) << cannotStart
        << platform::SystemErrorText(facts::IsAFolder, "velmor13f.exe");
#ifndef Q_OS_WIN
    // Error and target belong together: the error says why opening failed, the target turns the
    // message into one about a link. Both are captured by value, as the lambda returns facts built
    // from them.
    const auto link = [](const QString& target, int error) {
        return With(LinuxTool(), [=](ConsoleFacts& f) {
            f.toolError = error;
            f.toolLinkTarget = target;
        });
    };
    QTest::newRow("a link of the tool's name to nothing: its target, and the system's reason (POSIX)")
        << link("/gone/velmor13f.exe", ENOENT) << cannotStart
        << "It is a link to /gone/velmor13f.exe, which leads to no file: " + platform::SystemErrorText(ENOENT);
    QTest::newRow("a link through a file: its target, and the system's reason (POSIX)")
        << link("../notes.txt/velmor13f.exe", ENOTDIR) << cannotStart
        << "It is a link to ../notes.txt/velmor13f.exe, which leads to no file: " + platform::SystemErrorText(ENOTDIR);
    // The blank at its start follows the closing bracket after the mode, and the one at its end
    // comes before the advice, so that rows can join the three parts as they are.
    const QString othersCanChange = " can be changed by another account than yours and root's, which could make "
                                    "the tool run its program as you. ";
    // In 0646 the last digit grants writing to everyone else, while the group has only reading.
    // That one bit is enough for the refusal.
    QTest::newRow("the tool writable by others: its owner and mode, and chmod go-w (POSIX)")
        << WithOwners(LinuxTool(), [](auto& owners) { owners[0].mode = 0646; }) << cannotStart
        << Tool + " (owned by " + platform::AccountName(1000) + ", mode 0646)" + othersCanChange
               + "Take the write right away from the group and others (chmod go-w " + Tool + ")";
    // The mode grants nothing to others, but the owner can always change the file. Taking rights
    // away would not help, so the advice is another one than for a writable file.
    QTest::newRow("the tool owned by another account: move it, or have it made yours (POSIX)")
        << WithOwners(LinuxTool(), [](auto& owners) { owners[0].owner = 65534; }) << cannotStart
        << Tool + " (owned by " + platform::AccountName(65534) + ", mode 0755)" + othersCanChange
               + "Move the tool into a folder of your own, or have it and its folders made yours or root's.";
    QTest::newRow("a data folder of mode 0777 above a tool of one's own (POSIX)")
        << WithOwners(LinuxTool(), [](auto& owners) { owners[1].mode = 0777; }) << cannotStart
        << "/opt/velmor (owned by " + platform::AccountName(1000) + ", mode 0777)" + othersCanChange
               + "Take the write right away from the group and others (chmod go-w /opt/velmor)";
    // The same folder with 01777 is accepted among the starts. Without the sticky bit others may
    // rename /opt/velmor and put a folder of their own in its place.
    QTest::newRow("a folder open to all higher up, without the sticky bit (POSIX)")
        << WithOwners(LinuxTool(), [](auto& owners) { owners[2].mode = 0777; }) << cannotStart
        << "/opt (owned by " + platform::AccountName(0) + ", mode 0777)" + othersCanChange;
    // The sticky bit protects an entry from everyone but its owner and the folder's, and the
    // tool's owner is another account here. So the tool is named in the reason, not the folder.
    QTest::newRow("the tool in a sticky folder open to all, another account's (POSIX)")
        << WithOwners(LinuxTool(), [](auto& owners) {
               owners[0].owner = 65534;
               owners[1].mode = 01777;
           })
        << cannotStart << Tool + " (owned by " + platform::AccountName(65534) + ", mode 0755)" + othersCanChange;
#endif
#ifndef Q_OS_WIN
    QTest::newRow("Linux tool without the execute permission (POSIX)")
        << With(LinuxTool(), [](ConsoleFacts& f) { f.toolExecuteError = facts::NotAProgram; }) << cannotStart
        << platform::SystemErrorText(facts::NotAProgram, "velmor13f.exe");
#endif
    QTest::newRow("velmor-hold cannot run: refused before the terminal opens")
        << With(InTerminal(LinuxTool(), "xterm"), [](ConsoleFacts& f) { f.holdError = facts::FileNotFound; })
        << cannotStart << Hold + ": " + platform::SystemErrorText(facts::FileNotFound);
    // Without this refusal the words would be the tool, T, S and g, with T in the place of the
    // image.
    QTest::newRow("no image: the tool would take a letter for one")
        << WithImage(LinuxTool(), {}) << "No image is chosen." << "Choose an image first";
    // A kept identity without a present one is how the facts say that the file is gone.
    QTest::newRow("the image removed after the choice")
        << With(LinuxTool(), [](ConsoleFacts& f) { f.chosenIdentity = Chosen; }) << "The image is gone:\n" + QDir::toNativeSeparators(Image)
        << "It was removed or renamed after it was chosen.";
    // Inode 132 in place of 131: the path is the same, the file is not.
    QTest::newRow("another file moved in under the image's name")
        << With(LinuxTool(), [](ConsoleFacts& f) {
               f.chosenIdentity = Chosen;
               f.imageIdentity = platform::FileIdentity {Chosen.device, Chosen.inode + 1, Chosen.size};
           })
        << "The image is not the file that was chosen:\n" + QDir::toNativeSeparators(Image) << "Another file has its name now";
    // Device and inode still agree and only the size went from 4096 to 4097, so the reason speaks
    // of a change and not of another file.
    QTest::newRow("the image has grown since the choice")
        << With(LinuxTool(), [](ConsoleFacts& f) {
               f.chosenIdentity = Chosen;
               f.imageIdentity = platform::FileIdentity {Chosen.device, Chosen.inode, Chosen.size + 1};
           })
        << "The image is not the file that was chosen:\n" + QDir::toNativeSeparators(Image) << "it has changed since it was chosen";
    QTest::newRow("Windows: an ANSI tool in a folder of \uFF02, a quotation mark in its code page, without a short name")
        << With(OnWindows(), [](ConsoleFacts& f) {
               f.toolPath = "C:\\Tools\\x\uFF02y\\velmor13f.exe";
               f.toolPathReading.ansiForm = "C:\\Tools\\x\"y\\velmor13f.exe";
           })
        << "The tool cannot be started:\nC:\\Tools\\x\uFF02y\\velmor13f.exe"
        << "(its command line passes through the ANSI code page 1252): \uFF02. They could change the arguments";
    // The false after the short path says that it does not open the same file. Such a short form
    // counts as none, and the tool is refused as it would be without one.
    QTest::newRow("Windows: an ANSI tool in a folder of \uFF02 whose short form opens another file")
        << With(OnWindows(), [](ConsoleFacts& f) {
               f.toolPath = "C:\\Tools\\x\uFF02y\\velmor13f.exe";
               f.toolPathReading = {"C:\\Tools\\x\"y\\velmor13f.exe", {{"C:\\Tools\\XY~1\\VELMOR~1.EXE", false, {}, {}, {}, {}}}};
           })
        << "The tool cannot be started:\nC:\\Tools\\x\uFF02y\\velmor13f.exe" << "passes through the ANSI code page 1252";
    // "C:\" has 3 characters, the folder 246 and "\velmor13f.exe" 14, which makes 263. The letters
    // are plain ASCII, so the length is the only thing wrong.
    QTest::newRow("Windows: an ANSI tool at a path of 263 characters without a short name: its length")
        << With(OnWindows(), [](ConsoleFacts& f) { f.toolPath = "C:\\" + QString(246, u'a') + "\\velmor13f.exe"; })
        << "The tool cannot be started:\nC:\\" + QString(246, u'a') + "\\velmor13f.exe"
        << "The tool's path has 263 characters, and a tool that reads its command line in the ANSI code page reads "
           "fewer than 260";
    QTest::newRow("Windows: velmor-hold.exe missing, refused before anything starts")
        << With(OnWindows(), [](ConsoleFacts& f) { f.holdError = facts::FileNotFound; })
        << "The tool cannot be started:\nC:\\Tools\\velmor13f.exe"
        << "C:\\Tools\\velmor-hold.exe: " + platform::SystemErrorText(facts::FileNotFound);
    // A path that starts with one backslash depends on the current drive, which the started
    // program need not share.
    QTest::newRow("Windows: a path from the root of no drive")
        << With(OnWindows(), [](ConsoleFacts& f) { f.imagePath = "\\Images\\disc.gcm"; })
        << "The tool cannot be started on this image:\n\\Images\\disc.gcm" << "Its path is not a full path";
    QTest::newRow("an image path that is not absolute")
        << WithImage(LinuxTool(), "disc.iso") << "The tool cannot be started on this image:\ndisc.iso"
        << "Its path is not a full path";
    QTest::newRow("no marker can be made: a terminal that failed could not be told")
        << With(InTerminal(LinuxTool(), "xterm"), [](ConsoleFacts& f) {
               f.markerPath.clear();
               f.markerError = platform::StartMarkerError {"/run/user/0", facts::FileNotFound};
           })
        << cannotStart << "No file can be made in " + QDir::toNativeSeparators("/run/user/0");
    QTest::newRow("terminator and a command holding \"--\"")
        << With(InTerminal(LinuxTool(), "terminator"), [](ConsoleFacts& f) { f.optionTail = " -- g "; }) << cannotStart
        << "The terminal /usr/bin/terminator cannot run a command that holds the word \"--\".";
    QTest::newRow("a backslash in the name, refused before anything starts")
        << WithImage(WindowsTool(), "/home/u/a\\b.iso")
        << "The tool cannot be started on this image:\n" + QDir::toNativeSeparators("/home/u/a\\b.iso")
        << "Its path holds a backslash (\\)";
    const QString onImage = "The tool cannot be started on this image:\n";
    // No answer of the helper is set, which reads as having no short name. The Greek code page
    // lacks ó as well, so three letters are listed here and only two in the next row, for 1252.
    QTest::newRow("ANSI tool, łódź.iso without a short form: the letters it cannot read")
        << InCodePage(WithImage(WindowsTool(), "/home/u/łódź.iso"), 1253)
        << onImage + QDir::toNativeSeparators("/home/u/łódź.iso")
        << "ANSI code page 1253, which lacks these letters of the path: ł (U+0142), ó (U+00F3), ź (U+017A). It "
           "has no short name (8.3) in ASCII letters that the tool could read instead. Rename the image (or its "
           "folders) without these letters and choose it again.";
    QTest::newRow("ANSI tool, łódź.iso in code page 1252, which has ó")
        << WithImage(WindowsTool(), "/home/u/łódź.iso") << onImage + QDir::toNativeSeparators("/home/u/łódź.iso")
        << "lacks these letters of the path: ł (U+0142), ź (U+017A).";
    QTest::newRow("ANSI tool, a short form that is not ASCII")
        << WithShortForm(WithImage(WindowsTool(), "/home/u/łódź.iso"), "Z:\\home\\u\\łódź.iso")
        << onImage + QDir::toNativeSeparators("/home/u/łódź.iso")
        << "It has no short name (8.3) in ASCII letters that the tool could read instead.";
    QTest::newRow("ANSI tool, a short form that opens another file")
        << WithShortForm(WithImage(WindowsTool(), "/home/u/łódź.iso"), "Z:\\home\\u\\__D_~SOK.ISO", false)
        << onImage + QDir::toNativeSeparators("/home/u/łódź.iso")
        << "Its short name Z:\\home\\u\\__D_~SOK.ISO opens another file.";
    // The helper's own reason is carried into the message. Not having been able to ask is reported
    // differently from an answer without a short name.
    QTest::newRow("ANSI tool, the short form could not be asked for")
        << WithAnswer(WithImage(WindowsTool(), "/home/u/łódź.iso"), platform::Unanswered("File not found."))
        << onImage + QDir::toNativeSeparators("/home/u/łódź.iso") << "could not be asked for: File not found.";
    // 270 counts the drive form, which is what the tool would read. The Unix path in the headline
    // has 268.
    QTest::newRow("ANSI tool, 270 characters without a short form")
        << WithImage(WindowsTool(), LongImage(270)) << onImage + QDir::toNativeSeparators(LongImage(270))
        << "The path has 270 characters, and a tool that reads its arguments in the ANSI code page reads fewer "
           "than 260. It has no short name (8.3) in ASCII letters that the tool could read instead. Move the image "
           "to a shorter path and choose it again.";
    // "Z:\" and 262 letters make 265, so the short form does not solve the length.
    QTest::newRow("ANSI tool, a short form still too long")
        << WithShortForm(WithImage(WindowsTool(), LongImage(270)), "Z:\\" + QString(262, u'A'))
        << onImage + QDir::toNativeSeparators(LongImage(270)) << "Its short name (8.3) still has 265 characters.";
    // Wine's short names are hashes: another account can make a file of another name under the same one.
    const auto inFolders = [](ConsoleFacts facts, std::optional<QList<platform::PathOwner>> owners) {
        // The owners replace those of WindowsTool(), which describe /home/u. An empty optional,
        // written {} in a row, means that the folders could not be looked at, which is not the
        // same as an empty list.
        facts.wine->imageFolderOwners = std::move(owners);
        return facts;
    };
    // 041777 is the folder bit with 1777. The sticky bit keeps others from renaming files that are
    // not theirs, but not from creating new ones, and creating one is all it takes to occupy a
    // short name. That is why it helps the tool's folder and not this one.
    const QList<platform::PathOwner> sticky {{"/tmp", 0, 041777}, {"/", 0, 040755}};
    QTest::newRow("ANSI tool, łódź.iso in /tmp, mode 1777: its short name is another account's to take")
        << inFolders(WithShortForm(WithImage(WindowsTool(), "/tmp/łódź.iso"), "Z:\\tmp\\__D_~SOK.ISO"), sticky)
        << onImage + QDir::toNativeSeparators("/tmp/łódź.iso")
        << "The tool would read it by its short name Z:\\tmp\\__D_~SOK.ISO, and another account can make a file "
           "of its own under that name: the folder /tmp (owned by ";
    // The image's own folder is the user's, but /srv above it belongs to account 1001, who can
    // replace what lies in it. The message shows 040755 as 0755, without the bits for the kind of
    // file.
    QTest::newRow("ANSI tool, łódź.iso under another account's folder: refused, and what to do")
        << inFolders(WithShortForm(WithImage(WindowsTool(), "/srv/shared/łódź.iso"),
                                   "Z:\\srv\\shared\\__D_~SOK.ISO"),
                     QList<platform::PathOwner> {{"/srv/shared", 1000, 040755}, {"/srv", 1001, 040755},
                                                 {"/", 0, 040755}})
        << onImage + QDir::toNativeSeparators("/srv/shared/łódź.iso")
        << "mode 0755) lets it. Move the image into a folder of your own, which only you can change, and choose it "
           "again.";
    QTest::newRow("ANSI tool, łódź.iso in folders that could not be looked at")
        << inFolders(WithShortForm(WithImage(WindowsTool(), "/home/u/łódź.iso"), "Z:\\home\\u\\__D_~SOK.ISO"), {})
        << onImage + QDir::toNativeSeparators("/home/u/łódź.iso")
        << "who else may make files in its folders could not be looked at";
    // Wine gives files of two tmpfs mounts one volume serial (0) and their inodes as index.
    QTest::newRow("ANSI tool, a short form that wine takes for the image but leads to another mount's file")
        << With(WithShortForm(WithImage(WindowsTool(), "/home/u/łódź.iso"), "Z:\\home\\u\\__D_~SOK.ISO"),
                [](ConsoleFacts& f) { f.imagePathReading.shortFormOpens->device += 1; })
        << onImage + QDir::toNativeSeparators("/home/u/łódź.iso")
        << "Its short name Z:\\home\\u\\__D_~SOK.ISO opens another file.";
    // Without an identity the short form cannot be shown to be the image, and it is treated as if
    // it opened another file.
    QTest::newRow("ANSI tool, wine names no Unix file for the short form")
        << With(WithShortForm(WithImage(WindowsTool(), "/home/u/łódź.iso"), "Z:\\home\\u\\__D_~SOK.ISO"),
                [](ConsoleFacts& f) { f.imagePathReading.shortFormOpens.reset(); })
        << onImage + QDir::toNativeSeparators("/home/u/łódź.iso")
        << "Its short name Z:\\home\\u\\__D_~SOK.ISO opens another file.";
    // The helper's own path gets the tool's checks: wine reads "prog." as "prog", and runs what is there.
    const auto helperAt = [](ConsoleFacts facts, const QString& helper) {
        // The tool gets a path of its own that passes the checks, so the name "prog." can only
        // come from the helper's path.
        facts.toolPath = "/root/.local/share/velmor-gui/velmor13f.exe";
        facts.wine->helperPath = helper;
        return facts;
    };
    // The facts already hold an answer, DECOY.ISO. It is not used, because the helper's path is
    // checked before its answer is considered.
    QTest::newRow("ANSI tool, the helper in a program folder ending in a dot: not run, its answer not taken")
        << helperAt(WithShortForm(WithImage(WindowsTool(), "/home/u/łódź.iso"), "Z:\\home\\u\\DECOY.ISO"),
                    "/opt/prog./velmor-shortname.exe")
        << onImage + QDir::toNativeSeparators("/home/u/łódź.iso")
        << "could not be asked for: /opt/prog./velmor-shortname.exe: Its path holds the name \"prog.\", which wine "
           "would read as another name";
    // An answer holds for its question: the image's form, the prefix, the locale and the helper of this run.
    QTest::newRow("ANSI tool, an answer that the helper gave in another locale than the tool gets")
        << With(WithShortForm(WithImage(WindowsTool(), "/home/u/łódź.iso"), "Z:\\home\\u\\__D_~SOK.ISO"),
                [](ConsoleFacts& f) { f.imagePathReading.question->environment << "LC_ALL=C.UTF-8"; })
        << onImage + QDir::toNativeSeparators("/home/u/łódź.iso")
        << "could not be asked for: the answer at hand was given for another prefix, locale or path than the tool "
           "runs with. Choose the image again.";
    QTest::newRow("ANSI tool, the helper missing")
        << With(WithImage(WindowsTool(), "/home/u/łódź.iso"),
                [](ConsoleFacts& f) { f.wine->helperError = facts::FileNotFound; })
        << onImage + QDir::toNativeSeparators("/home/u/łódź.iso")
        << "could not be asked for: " + Helper + ": "
               + platform::SystemErrorText(facts::FileNotFound, "velmor-shortname.exe");
    // The helper itself is root's. Its folder belongs to account 65534, who could swap the file,
    // so the reason names the folder.
    QTest::newRow("ANSI tool, the helper's folder open to another account: not run")
        << With(WithImage(WindowsTool(), "/home/u/łódź.iso"),
                [](ConsoleFacts& f) {
                    f.wine->helperOwners = QList<platform::PathOwner> {
                        {Helper, 0, 0755}, {QFileInfo(Helper).path(), 65534, 040755}, {"/", 0, 040755}};
                })
        << onImage + QDir::toNativeSeparators("/home/u/łódź.iso")
        << "could not be asked for: " + Helper + ": " + QFileInfo(Helper).path() + " (owned by "
               + platform::AccountName(65534) + ", mode 0755) can be changed by another account than yours and "
                                                "root's.";
    QTest::newRow("ANSI tool, the helper is no Windows program")
        << With(WithImage(WindowsTool(), "/home/u/łódź.iso"), [](ConsoleFacts& f) { f.wine->helperKind = {}; })
        << onImage + QDir::toNativeSeparators("/home/u/łódź.iso")
        << "could not be asked for: " + Helper + ": It is not";
#ifndef Q_OS_WIN
    // iconv holds every letter of it, so no letter is named; Windows' own conversion names ệ.
    QTest::newRow("ANSI tool, Việt.iso in code page 1258, which wine does not keep, without a short form")
        << WithAnswer(InCodePage(WithImage(WindowsTool(), "/home/u/Việt.iso"), 1258),
                      platform::Unanswered("File not found."))
        << onImage + QDir::toNativeSeparators("/home/u/Việt.iso")
        << "The tool reads its arguments in the ANSI code page 1258, through which wine does not bring every letter "
           "of the path as it is. Its short name (8.3), which the tool could read instead, could not be asked for: "
           "File not found. Rename the image (or its folders) with ASCII letters only and choose it again.";
#endif
    // "Z:\" and 257 letters make exactly 260, one more than the longest short form that is handed
    // over.
    QTest::newRow("ANSI tool, a short form of exactly 260 characters")
        << WithShortForm(WithImage(WindowsTool(), LongImage(270)), "Z:\\" + QString(257, u'A'))
        << onImage + QDir::toNativeSeparators(LongImage(270)) << "Its short name (8.3) still has 260 characters.";
    // Wine writes the tool's path quoted; code page 1252's best fit makes a quotation mark of each of these,
    // as wine says, or may, where it did not answer. Wine is given the path itself, so a short form of it
    // helps nothing.
    for (const QString& letter : {QStringLiteral("\uFF02"), QStringLiteral("\u02BA"), QStringLiteral("a\u030E")}) {
        const QString tool = "/opt/x" + letter + "y/velmor13f.exe";
        // With an answer the code page's result is known to hold a quotation mark. Without one the
        // letter alone has to be enough for the refusal, so three letters in two states give six
        // rows with one expected text.
        for (const bool answered : {true, false}) {
            QTest::newRow(qPrintable("wine: an ANSI tool in a folder of " + letter + ", which its code page changes"
                                     + (answered ? " into a quotation mark" : ", wine not asked")))
                << With(WindowsTool(),
                        [&](ConsoleFacts& f) {
                            f.toolPath = tool;
                            if (!answered)
                                return;
                            f.toolPathReading.ansiForm = "Z:\\opt\\x\"y\\velmor13f.exe";
                            // The true says that this short form opens the tool itself. It is
                            // there to show that even a usable one changes nothing under wine.
                            f.toolPathReading.shortPath = platform::ShortPath {"Z:\\opt\\XY~1\\VELMOR~1.EXE", true, {}, {}, {}, {}};
                        })
                << "The tool cannot be started:\n" + tool
                << "(its command line passes through the ANSI code page 1252): " + letter + ". They could change the "
                   "arguments after them";
        }
    }
    QTest::newRow("ANSI tool, łódź.iso on none of wine's drives")
        << With(WithImage(WindowsTool(), "/home/u/łódź.iso"),
                [](ConsoleFacts& f) { f.wine->dosdevices->removeLast(); })
        << onImage + QDir::toNativeSeparators("/home/u/łódź.iso") << "It lies on none of wine's drives";
    QTest::newRow("Windows: ANSI tool, łódź.iso without a short name: how to turn them on")
        << OnWindows("C:\\Users\\u\\łódź.iso") << onImage + "C:\\Users\\u\\łódź.iso"
        << "Or turn short names on (as an administrator: fsutil 8dot3name set 0) and copy the image anew";
    // WindowsTool() gives a command and a 64-bit loader, but no 32-bit one. That the command
    // exists does not settle that it can run an I386 program.
    QTest::newRow("a 32-bit tool with only wine64: what to install")
        << With(WindowsTool(), [](ConsoleFacts& f) { f.toolKind.machine = WindowsMachine::I386; }) << cannotStart
        << "Install its 32-bit part, the package \"wine32\"";
    // The wine facts are still there and only the installation in them is empty, so having
    // facts.wine does not mean that wine is installed.
    QTest::newRow("a Windows tool and no wine")
        << With(WindowsTool(), [](ConsoleFacts& f) { f.wine->installation = {}; }) << cannotStart
        << "wine, which runs Windows programs here, is not installed";
    QTest::newRow("an MZ file without a Windows header")
        << With(WindowsTool(), [](ConsoleFacts& f) { f.toolKind = {WindowsFileKind::DosProgram}; }) << cannotStart
        << "It is an MZ file without the header of a Windows program";
    QTest::newRow("WINEPREFIX not a full path")
        << With(WindowsTool(), [](ConsoleFacts& f) { f.wine->prefix = "wine-prefix"; }) << cannotStart
        << "The wine prefix \"wine-prefix\" (WINEPREFIX) is not a full path";
    // PathKind::Other means that something is there which is no folder. Wine could not make its
    // prefix in that place, unlike at a missing path.
    QTest::newRow("WINEPREFIX names a file")
        << With(WindowsTool(), [](ConsoleFacts& f) { f.wine->prefixKind = platform::PathKind::Other; }) << cannotStart
        << "The wine prefix " + Prefix + " (WINEPREFIX) is not a folder";
    // Only the path is changed and no error is set, so the refusal must come from the path's own
    // text. The folder is captured by value, as the text belongs to the caller.
    const auto toolIn = [](const QString& folder) {
        return With(WindowsTool(), [folder](ConsoleFacts& f) { f.toolPath = folder + "/velmor13f.exe"; });
    };
    // The dot sits in a folder in the middle of the path, so each name has to be looked at and not
    // just the last: wine would go to /opt/dot/app.
    QTest::newRow("the program's folder ends in a dot: wine would run another tool")
        << toolIn("/opt/dot./app") << "The tool cannot be started:\n/opt/dot./app/velmor13f.exe"
        << "Its path holds the name \"dot.\", which wine would read as another name";
    QTest::newRow("the program's folder holds a backslash")
        << toolIn("/opt/back\\slash/app") << "The tool cannot be started:\n/opt/back\\slash/app/velmor13f.exe"
        << "Its path holds a backslash (\\)";
    QTest::newRow("a DLL as the tool")
        << With(WindowsTool(), [](ConsoleFacts& f) { f.toolKind.kind = WindowsFileKind::Library; }) << cannotStart
        << "It is a Windows library (a DLL), not a program";
}

void tst_ConsoleCommand::refusal()
{
    QFETCH(ConsoleFacts, facts);
    QFETCH(QString, what);
    QFETCH(QString, whyHolds);
    const std::variant<ConsoleCommand, Failure> built = BuildConsoleCommand(facts);
    const auto* failure = std::get_if<Failure>(&built);
    // Says what would have been started, since for a row that expects a refusal this is the useful
    // half of the result.
    if (!failure)
        QFAIL(qPrintable("started: " + std::get<ConsoleCommand>(built).command.words.join(u' ')));
    QCOMPARE(failure->what, what);
    // The reason may go on with advice or account names that depend on the system, so only a part
    // is required. The full text is printed when it is not found.
    QVERIFY2(failure->why.contains(whyHolds), qPrintable(failure->why));
}

// velmor-hold.exe in the tool's new console, with the title, and after its marker the tool's command line
// as the tool gets it.
void tst_ConsoleCommand::onWindows_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("commandLine");
    // The tool's path comes twice, first as the program that velmor-hold starts, then after
    // --command-line as the beginning of the tool's own line. The %1 takes the extension of the
    // image, so that the title fits both rows.
    const QString hold = R"(C:\Tools\velmor-hold.exe --console-title "velmor13f.exe – disc.%1" velmor13f.exe )"
                         R"(C:\Tools\velmor13f.exe --command-line )";
    QTest::newRow("a drive path with a blank, quoted")
        << "D:\\My Images\\disc.gcm" << hold.arg("gcm") + R"(C:\Tools\velmor13f.exe "D:\My Images\disc.gcm" T S g )";
    QTest::newRow("a UNC path") << R"(\\server\share\disc.iso)"
                                << hold.arg("iso") + R"(C:\Tools\velmor13f.exe \\server\share\disc.iso T S g )";
}

void tst_ConsoleCommand::onWindows()
{
    QFETCH(QString, image);
    QFETCH(QString, commandLine);
    const auto built = BuildConsoleCommand(With(OnWindows(), [&](ConsoleFacts& f) { f.imagePath = image; }));
    QVERIFY(std::holds_alternative<ConsoleCommand>(built));
    const platform::ProgramCommand& command = std::get<ConsoleCommand>(built).command;
    QCOMPARE(command.windowsCommandLine, commandLine);
    QCOMPARE(command.words.constFirst(), "C:\\Tools\\velmor-hold.exe");
    // The console opens with it: a reader announces the new window before velmor-hold can name it.
    QCOMPARE(command.consoleTitle, "velmor13f.exe – " + image.section(u'\\', -1));
    // Five words: the tool, the image and the three letters. The list of words holds them whole
    // and unquoted, quoting belongs to the command line alone.
    QCOMPARE(command.words.mid(command.words.size() - 5), (QStringList {"C:\\Tools\\velmor13f.exe", image} + Letters));
}

// Each terminal of the table starts with its title option and the title, then its own words, and the
// last of them hands velmor-hold the rest, each word whole. The image's name holds what a terminal could
// read as its own sequences or split words at.
void tst_ConsoleCommand::everyTerminalOfTheTable_data()
{
    QTest::addColumn<launch::TerminalRow>("row");
    // The rows come from the program's own table, so a terminal added there is tested without a
    // change here.
    for (const launch::TerminalRow& row : launch::TerminalTable())
        QTest::newRow(qPrintable(row.name)) << row;
}

void tst_ConsoleCommand::everyTerminalOfTheTable()
{
    QFETCH(launch::TerminalRow, row);
    // A percent sign, quotation marks, blanks and a word "-e" that looks like an option. If a
    // terminal's words were joined or split anywhere, one of them would show it.
    const QString image = QStringLiteral("/home/u/50% \"off\" -e x.iso");
    const std::variant<ConsoleCommand, Failure> built
        = BuildConsoleCommand(InTerminal(WithImage(LinuxTool(), image), row.name));
    if (const auto* failure = std::get_if<Failure>(&built))
        QFAIL(qPrintable(failure->what + u'\n' + failure->why));
    const ConsoleCommand& start = std::get<ConsoleCommand>(built);
    const QString terminal = "/usr/bin/" + row.name;
    QString title = QStringLiteral("velmor13f.exe – 50% \"off\" -e x.iso");
    // Only terminals marked this way read percent signs in titles. For them "50%" is followed by a
    // word joiner, in the title and not in the image's path.
    if (row.titleSequences == launch::TitleSequences::AfterPercentSign)
        title.replace(u'%', QStringLiteral("%\u2060"));
    QStringList before {terminal};
    // Terminals without a title option get the title from velmor-hold alone, through
    // --console-title below.
    if (!row.titleOption.isEmpty())
        before << row.titleOption << title;
    before << row.option;
    const QStringList words = before + HoldStart + QStringList {"--console-title", title, "velmor13f.exe", Tool, image}
                              + Letters;
    QCOMPARE(start.command.words, words);
    QCOMPARE(start.terminal, terminal);
}

// The one command-line text that the tool gets on Windows itself.
void tst_ConsoleCommand::windowsCommandLine_data()
{
    QTest::addColumn<ConsoleFacts>("facts");
    QTest::addColumn<QString>("commandLine");
    // Must stay the tool path that OnWindows(image) sets, since the expected lines are built from
    // it.
    const QString tool = QStringLiteral("C:\\Velmor\\velmor13f.exe");
    QTest::newRow("ANSI tool, an ASCII name: the long form")
        << OnWindows("C:\\Users\\u\\disc.iso") << tool + " C:\\Users\\u\\disc.iso T S g ";
    // There is no wine in these facts, so WithAnswer() stores the short form without a question,
    // and the identities decide that it opens the image.
    QTest::newRow("ANSI tool, a full-width quotation mark, which would split the argument: the short form")
        << WithShortForm(OnWindows("C:\\Users\\u\\x\uFF02 y.iso"), "C:\\Users\\u\\XY~1.ISO")
        << tool + " C:\\Users\\u\\XY~1.ISO T S g ";
    // Code page 1250 holds all the letters of łódź, so the name that 1252 refuses goes through in
    // its long form.
    QTest::newRow("ANSI tool in code page 1250, łódź.iso: the long form")
        << InCodePage(OnWindows("C:\\Users\\u\\łódź.iso"), 1250) << tool + " C:\\Users\\u\\łódź.iso T S g ";
    // Folder and ansiForm are both folders, the second as the code page would render the first,
    // and the file name is appended to each. Without a short path the tool has no short form.
    const auto toolIn = [](const QString& folder, const QString& ansiForm,
                           const std::optional<platform::ShortPath>& shortPath = std::nullopt) {
        return With(OnWindows("C:\\Users\\u\\disc.iso"), [&](ConsoleFacts& f) {
            f.toolPath = folder + "\\velmor13f.exe";
            f.holdPath = folder + "\\velmor-hold.exe";
            f.toolPathReading = {ansiForm + "\\velmor13f.exe", shortPath};
        });
    };
    QTest::newRow("ANSI tool under C:\\Users\\\u0141ukasz in code page 1252: quoted, its \u0141 an L only in its own name")
        << toolIn("C:\\Users\\\u0141ukasz\\Velmor", "C:\\Users\\Lukasz\\Velmor")
        << "\"C:\\Users\\\u0141ukasz\\Velmor\\velmor13f.exe\" C:\\Users\\u\\disc.iso T S g ";
    // Unquoted, the code page would make a blank of U+3000, and the line would split into C:\a and
    // b\velmor13f.exe.
    QTest::newRow("ANSI tool in a folder of an ideographic space, a blank in its code page: quoted")
        << toolIn("C:\\a\u3000b", "C:\\a b") << "\"C:\\a\u3000b\\velmor13f.exe\" C:\\Users\\u\\disc.iso T S g ";
    // Quotes do not help here as they do with a blank, because the converted mark would close
    // them. So the short form of the tool's path replaces the long one.
    QTest::newRow("ANSI tool in a folder of \uFF02, a quotation mark in its code page: its short form first")
        << toolIn("C:\\x\uFF02y", "C:\\x\"y", platform::ShortPath {"C:\\XY~1\\VELMOR~1.EXE", true, {}, {}, {}, {}})
        << "C:\\XY~1\\VELMOR~1.EXE C:\\Users\\u\\disc.iso T S g ";
    // The mark stays an ordinary letter for this tool. The quotes are there for the blank in the
    // name.
    QTest::newRow("wide tool, a full-width quotation mark: the long form, quoted")
        << Wide(OnWindows("C:\\Users\\u\\x\uFF02 y.iso")) << tool + " \"C:\\Users\\u\\x\uFF02 y.iso\" T S g ";
}

void tst_ConsoleCommand::windowsCommandLine()
{
    QFETCH(ConsoleFacts, facts);
    QFETCH(QString, commandLine);
    const std::variant<ConsoleCommand, Failure> built = BuildConsoleCommand(facts);
    if (const auto* failure = std::get_if<Failure>(&built))
        QFAIL(qPrintable(failure->what + u'\n' + failure->why));
    // velmor-hold.exe hands the tool what follows its marker and one blank.
    const QString given = std::get<ConsoleCommand>(built).command.windowsCommandLine;
    // The blanks on both sides are part of the marker, so it cannot match inside a longer word. It
    // must occur exactly once, as the cut below takes the first one found.
    const QString marker = " --command-line ";
    QVERIFY2(given.count(marker) == 1, qPrintable(given));
    QCOMPARE(given.mid(given.indexOf(marker) + marker.size()), commandLine);
}

// The helper runs under the very wine, prefix and locale that the tool gets, on the form the tool would get.
void tst_ConsoleCommand::helperAskedAsTheToolRuns_data()
{
    QTest::addColumn<ConsoleFacts>("facts");
    // A name with letters outside code page 1252, the case in which the short form is needed.
    const ConsoleFacts image = WithImage(WindowsTool(), "/home/u/łódź.iso");
    QTest::newRow("a UTF-8 locale") << image;
    QTest::newRow("a locale that is not UTF-8: C.UTF-8 for both")
        << With(image, [](ConsoleFacts& f) { f.inheritedLocale = {"de_DE.ISO-8859-1", "ISO-8859-1"}; });
    QTest::newRow("WINEDEBUG the user set, only Debian's loader")
        << With(image, [](ConsoleFacts& f) {
               // The tool's run gets err+all here and the helper still -all, which is why the test
               // sets WINEDEBUG aside before it compares the environments.
               f.wine->debugChannels = "err+all";
               f.wine->installation.commandOnPath.clear();
           });
    // The drive d: is closer to the image than Z:, so both the question and the tool must come to
    // D:\łódź.iso.
    QTest::newRow("the image on D:") << With(image, [](ConsoleFacts& f) {
        f.wine->dosdevices->append(platform::DosDevice {"d:", "/home/u"});
    });
}

void tst_ConsoleCommand::helperAskedAsTheToolRuns()
{
    QFETCH(ConsoleFacts, facts);
    // The run is planned here from the same facts that BuildConsoleCommand() gets further down.
    // The test holds the two results against each other and needs no expected columns.
    const launch::WineRun run = launch::PlanWineRun(*facts.wine, facts.inheritedLocale);
    const auto question = launch::ShortFormQuestionOf(run, *facts.wine, CommandLineKind::Ansi);
    const auto* asked = std::get_if<platform::ShortPathQuestion>(&question);
    QVERIFY(asked);
    // As an ANSI tool these facts would be refused, since no answer is set. Read as a wide tool
    // they start with the long form, which is the very form that the question must be about.
    const std::variant<ConsoleCommand, Failure> built = BuildConsoleCommand(Wide(facts));
    QVERIFY(std::holds_alternative<ConsoleCommand>(built));
    const platform::ProgramCommand& tool = std::get<ConsoleCommand>(built).command;
    // Word 0 is wine or its loader and word 2 the image's Windows form. These facts have no
    // terminal, so no other words come before them.
    QCOMPARE(asked->wine, tool.words[0]);
    QCOMPARE(asked->helper, Helper);
    QCOMPARE(asked->windowsPath, tool.words[2]);
    // Wine's debug lines are no answer: the helper runs with them off, whatever the tool gets.
    const auto withoutDebug = [](QStringList environment) {
        // The list is a copy, so neither environment changes. Whatever is left, prefix and locale,
        // must agree in content and order.
        environment.removeIf([](const QString& entry) { return entry.startsWith("WINEDEBUG="); });
        return environment;
    };
    QVERIFY(asked->environment.contains("WINEDEBUG=-all"));
    QCOMPARE(withoutDebug(asked->environment), withoutDebug(tool.environment));
}

// The guiless main makes a QCoreApplication and needs no display. The moc file has to be included
// after it and the class, because the class with Q_OBJECT is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(tst_ConsoleCommand)
#include "tst_console_command.moc"
