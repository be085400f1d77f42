/*
 * Checks the choice of the folder the tool is taken from and the message for when it is found in
 * none. ChooseToolPlace is given only the state of the tool's file in each folder, and
 * ToolNotFound only the folders' names and a data folder that was set but not used, so the tests
 * need no files on disk. Each slot runs once for each row of the _data function of its name. The
 * rows for XDG_DATA_HOME exist only outside Windows, and one with drive letters only there.
 */
#include "launch/tool_folder.h"

#include <QtTest>

using launch::ChooseToolPlace;
using launch::ToolFileState;
using launch::ToolPlace;

// The optionals are registered as types of their own, since a column holds the whole optional and
// not the value in it.
Q_DECLARE_METATYPE(ToolFileState)
Q_DECLARE_METATYPE(std::optional<ToolFileState>)
Q_DECLARE_METATYPE(std::optional<ToolPlace>)
Q_DECLARE_METATYPE(std::optional<platform::UnusedDataHome>)

// Which folder the tool is taken from, and the words when none holds it.
class tst_ToolFolder : public QObject {
    Q_OBJECT
private slots:
    void place_data();
    void place();
    void notFoundNamesTheFoldersAndTheTool_data();
    void notFoundNamesTheFoldersAndTheTool();
};

namespace {

// Both the input and the expected texts are built from these two paths, so they can be changed
// here alone.
const QString Program = QStringLiteral("/usr/lib/velmor-gui");
const QString UserData = QStringLiteral("/home/u/.local/share/velmor-gui");

} // namespace

void tst_ToolFolder::place_data()
{
    QTest::addColumn<ToolFileState>("inProgramFolder");
    // Empty means that there is no user's data folder to look in, while Missing means that the
    // folder was looked in without success.
    QTest::addColumn<std::optional<ToolFileState>>("inUserDataFolder");
    QTest::addColumn<std::optional<ToolPlace>>("place");
    const auto file = ToolFileState::File, missing = ToolFileState::Missing, unusable = ToolFileState::Unusable;
    // The type of a value must be exactly that of its column, so a bare state has to be wrapped
    // into an optional before it goes into the row.
    const auto user = [](ToolFileState state) { return std::optional(state); };
    const std::optional<ToolPlace> none;

    QTest::newRow("in both: the program's folder wins") << file << user(file) << std::optional(ToolPlace::ProgramFolder);
    QTest::newRow("only in the user's data folder")
        << missing << user(file) << std::optional(ToolPlace::UserDataFolder);
    // An unusable entry ends the search just as a file does: the good file in the user's data
    // folder is not taken in its stead, so the user can be told of the entry.
    QTest::newRow("a folder of its name in the program's folder is reported, not passed over")
        << unusable << user(file) << std::optional(ToolPlace::ProgramFolder);
    QTest::newRow("only an unusable one in the user's data folder: reported")
        << missing << user(unusable) << std::optional(ToolPlace::UserDataFolder);
    QTest::newRow("in neither") << missing << user(missing) << none;
    QTest::newRow("no user's data folder, none in the program's") << missing << std::optional<ToolFileState>() << none;
}

void tst_ToolFolder::place()
{
    QFETCH(ToolFileState, inProgramFolder);
    QFETCH(std::optional<ToolFileState>, inUserDataFolder);
    QFETCH(std::optional<ToolPlace>, place);
    QCOMPARE(ChooseToolPlace(inProgramFolder, inUserDataFolder), place);
}

void tst_ToolFolder::notFoundNamesTheFoldersAndTheTool_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<std::optional<platform::UnusedDataHome>>("unusedDataHome");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("whyHolds");
    // Empty where there is nothing to say of XDG_DATA_HOME; the expected text then ends with the
    // last folder.
    const std::optional<platform::UnusedDataHome> used;
    // The message shows folders with the system's separators, so the expected text is converted as
    // well and the row holds on Windows too.
    const QString inNeither = "The tool velmor13f.exe is in neither of its folders:\n" + QDir::toNativeSeparators(Program)
                              + '\n' + QDir::toNativeSeparators(UserData);
    QTest::newRow("both folders") << QStringList {Program, UserData} << used << inNeither
                                  << "put it into one of these folders";
    // With a single folder both texts change their wording: "not in its folder" and "into this
    // folder".
    QTest::newRow("no user's data folder: the program's alone")
        << QStringList {Program} << used
        << "The tool velmor13f.exe is not in its folder:\n" + QDir::toNativeSeparators(Program)
        << "put it into this folder";
#ifdef Q_OS_WIN
    QTest::newRow("Windows folders, in the system's form")
        << QStringList {"C:/Tools", "C:/Users/u/AppData/Local/velmor-gui"} << used
        << "The tool velmor13f.exe is in neither of its folders:\nC:\\Tools\nC:\\Users\\u\\AppData\\Local\\velmor-gui"
        << "put it into one of these folders";
#else
    using Why = platform::UnusedDataHome::Why;
    // The bytes C3 A4 form a whole UTF-8 letter and are shown as "ä". E9 opens a sequence of three
    // bytes, but only 80 follows, so both are shown as \xE9\x80.
    QTest::newRow("XDG_DATA_HOME not UTF-8: said to be unused, its letters kept and its stray bytes as \\xHH (POSIX)")
        << QStringList {Program, UserData} << std::optional(platform::UnusedDataHome {"/d\xC3\xA4ta/\xE9\x80", Why::NotUtf8})
        << inNeither + "\nXDG_DATA_HOME (/däta/\\xE9\\x80) is not used: its name is not UTF-8 text, by which no file "
                       "in it can be named."
        << "put it into one of these folders";
    QTest::newRow("XDG_DATA_HOME relative: said to be unused (POSIX)")
        << QStringList {Program, UserData} << std::optional(platform::UnusedDataHome {"data", Why::NotFullPath})
        << inNeither + "\nXDG_DATA_HOME (data) is not used: it is not a full path, and a relative one would lead "
                       "wherever the program was started."
        << "put it into one of these folders";
    // The tab is shown as \x09, its byte in hex, like the stray bytes above. Program goes in
    // unconverted, as this row is built only where the separator is a slash already.
    QTest::newRow("XDG_DATA_HOME with a control character, and no HOME: the program's folder alone (POSIX)")
        << QStringList {Program} << std::optional(platform::UnusedDataHome {"da\tta", Why::NotFullPath})
        << "The tool velmor13f.exe is not in its folder:\n" + Program
               + "\nXDG_DATA_HOME (da\\x09ta) is not used: it is not a full path, and a relative one would lead "
                 "wherever the program was started."
        << "put it into this folder";
#endif
}

void tst_ToolFolder::notFoundNamesTheFoldersAndTheTool()
{
    QFETCH(QStringList, folders);
    QFETCH(std::optional<platform::UnusedDataHome>, unusedDataHome);
    QFETCH(QString, what);
    QFETCH(QString, whyHolds);
    const platform::Failure failure = launch::ToolNotFound(folders, unusedDataHome);
    QCOMPARE(failure.what, what);
    // Only the opening words and one phrase of the reason are checked, so the text between and
    // after them can change without breaking the test.
    QVERIFY2(failure.why.startsWith("velmor13f.exe is the Windows console tool that reworks the disc images. It is "
                                    "not part of this program"),
             qPrintable(failure.why));
    // This phrase differs between one folder and two, so it shows that the advice fits the number
    // of folders listed.
    QVERIFY2(failure.why.contains(whyHolds), qPrintable(failure.why));
}

QTEST_APPLESS_MAIN(tst_ToolFolder)
#include "tst_tool_folder.moc"
