#include "launch/console_facts.h"
#include "launch/tool_command.h"
#include "platform/program_directory.h"

#include "file_fixtures.h"

#include <QtTest>

using launch::ToolFileName;

namespace {

// What a folder holds of the tool's name.
enum class Holds { Nothing, Tool, Folder };

bool Lay(const QString& folder, Holds holds)
{
    const QString path = platform::ProgramFilePath(folder, ToolFileName);
    switch (holds) {
    case Holds::Nothing:
        return QDir().mkpath(folder);
    case Holds::Tool:
        return QDir().mkpath(folder) && MakeFileHolding(path, "#!/bin/sh\nexit 0\n", true);
    case Holds::Folder:
        return QDir().mkpath(path);
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Holds)

class tst_ConsoleFacts : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void toolIsLookedFor_data();
    void toolIsLookedFor();
    void imageAndOptionsAreKept();
    void noToolNoQuestionsToWine();

private:
    QTemporaryDir m_dir;
    QString m_programFolder;
    QString m_dataHome;
    QByteArray m_savedDataHome;
    int m_rows = 0;
};

void tst_ConsoleFacts::init()
{
    QVERIFY(m_dir.isValid());
    // A folder of each row's own.
    const QString base = m_dir.filePath(QString::number(++m_rows));
    m_programFolder = QDir::toNativeSeparators(base + QStringLiteral("/program"));
    m_dataHome = base + QStringLiteral("/data");
    m_savedDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome));
}

void tst_ConsoleFacts::cleanup()
{
    if (m_savedDataHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", m_savedDataHome);
}

void tst_ConsoleFacts::toolIsLookedFor_data()
{
    QTest::addColumn<Holds>("inProgramFolder");
    QTest::addColumn<Holds>("inDataFolder");
    // The folder whose path the facts take for the tool's: 0 none, 1 the program's, 2 the user's data folder.
    QTest::addColumn<int>("takenFrom");
    QTest::addColumn<bool>("usable");
    QTest::newRow("in the program's folder") << Holds::Tool << Holds::Nothing << 1 << true;
    QTest::newRow("in neither") << Holds::Nothing << Holds::Nothing << 0 << false;
    // Anything of the tool's name in the program's folder wins: the click looks no further.
    QTest::newRow("a folder of its name in the program's folder") << Holds::Folder << Holds::Nothing << 1 << false;
#ifndef Q_OS_WIN
    QTest::newRow("in both (POSIX)") << Holds::Tool << Holds::Tool << 1 << true;
    QTest::newRow("in the user's data folder alone (POSIX)") << Holds::Nothing << Holds::Tool << 2 << true;
    QTest::newRow("a folder of its name in the program's folder, the tool in the data folder (POSIX)")
        << Holds::Folder << Holds::Tool << 1 << false;
#endif
}

void tst_ConsoleFacts::toolIsLookedFor()
{
    QFETCH(Holds, inProgramFolder);
    QFETCH(Holds, inDataFolder);
    QFETCH(int, takenFrom);
    QFETCH(bool, usable);
    QVERIFY(Lay(m_programFolder, inProgramFolder));
#ifndef Q_OS_WIN
    const QString dataFolder = m_dataHome + QStringLiteral("/velmor-gui");
    QVERIFY(Lay(dataFolder, inDataFolder));
#else
    QCOMPARE(inDataFolder, Holds::Nothing);
#endif
    const launch::ConsoleFacts facts = launch::LookAtTheSystem(m_programFolder, m_dir.filePath("disc.iso"), QStringLiteral("T"));
    QCOMPARE(facts.toolFolders.value(0), m_programFolder);
#ifndef Q_OS_WIN
    // Where the tool is not in the program's folder, the user's data folder is named after it.
    if (inProgramFolder == Holds::Nothing)
        QCOMPARE(facts.toolFolders, (QStringList {m_programFolder, dataFolder}));
    const QStringList folders {QString(), m_programFolder, dataFolder};
#else
    const QStringList folders {QString(), m_programFolder};
#endif
    QCOMPARE(facts.toolPath, takenFrom == 0 ? QString() : platform::ProgramFilePath(folders[takenFrom], ToolFileName));
    QCOMPARE(facts.toolError == 0, usable || takenFrom == 0);
}

void tst_ConsoleFacts::imageAndOptionsAreKept()
{
    QVERIFY(Lay(m_programFolder, Holds::Tool));
    const QString image = m_dir.filePath(QStringLiteral("disc.iso"));
    QVERIFY(MakeFile(image, 16));
    const launch::ConsoleFacts facts = launch::LookAtTheSystem(m_programFolder, image, QStringLiteral("T S g"));
    QCOMPARE(facts.imagePath, image);
    QCOMPARE(facts.optionTail, QStringLiteral("T S g"));
    // The image's file as it is now, which a start compares with the one chosen.
    QCOMPARE(facts.imageIdentity, platform::IdentityOf(image));
    QVERIFY(facts.imageIdentity);
#ifndef Q_OS_WIN
    // A tool that is no Windows program runs without wine, which is not looked at.
    QVERIFY(!facts.wine);
    QVERIFY(facts.unanswered.isEmpty());
#endif
}

void tst_ConsoleFacts::noToolNoQuestionsToWine()
{
    QVERIFY(Lay(m_programFolder, Holds::Nothing));
    bool asked = false;
    const auto answers = [&](const launch::WineQuestion&) {
        asked = true;
        return std::optional<platform::ShortPath>();
    };
    launch::ChoiceKnowledge known;
    QVERIFY(launch::WineQuestionsFor(m_programFolder, m_dir.filePath("łódź.iso"), std::nullopt, answers, known).isEmpty());
    QVERIFY(!asked);
}

QTEST_MAIN(tst_ConsoleFacts)
#include "tst_console_facts.moc"
